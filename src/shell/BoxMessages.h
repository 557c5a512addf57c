#pragma once
#include "Messages.h"

class QWidget;

namespace evl {

// The clerk's message boxes: an OK box for information, a Yes/No box with
// No preselected for questions. The box belongs to the active window.
class BoxMessages : public Messages {
public:
    void show(const QString &text, const QString &title = QString()) override;
    bool ask(const QString &text, const QString &title = QString()) override;

    // Line breaks as the stored texts write them, in any of their forms.
    static QString boxText(const QString &text);
};

} // namespace evl
