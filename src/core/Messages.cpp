/*
 * Two Messages implementations: one prints to stdout, and the other records texts and replays
 * queued answers.
 */
#include "Messages.h"
#include <cstdio>

namespace evl {

void ConsoleMessages::show(const QString &text, const QString &)
{
    const QByteArray out = text.toUtf8() + '\n';
    std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
    // Flushed at once, so each line appears even if the program exits right after.
    std::fflush(stdout);
}

bool ConsoleMessages::ask(const QString &text, const QString &title)
{
    // The question is printed like a box and then answered No.
    show(text, title);
    return false;
}

void RecordingMessages::show(const QString &text, const QString &)
{
    shown << text;
    log << text;
}

bool RecordingMessages::ask(const QString &text, const QString &)
{
    asked << text;
    log << text;
    // An empty queue answers No, and each queued answer is used only once.
    if (answers.empty())
        return false;
    const bool a = answers.front();
    answers.pop_front();
    return a;
}

} // namespace evl
