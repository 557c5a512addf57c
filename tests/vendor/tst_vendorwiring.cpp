// The vendor services as the program reaches them: "BİZE YAZIN", the
// click on the version or the year, "Güncelle", and the update offered by
// a database newer than the program.
#include "AppCore.h"
#include "AppMain.h"
#include "LoopbackServers.h"
#include "Messages.h"
#include "ProgramUpdate.h"
#include "SchemaUpgrade.h"
#include "SidePanel.h"
#include "TFRMMAIL.h"
#include "TFRMMENU.h"
#include "TFRMVERBILGI.h"
#include "TestSupport.h"
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QtTest>
#include <functional>
#include <memory>

using namespace evl;
using namespace evl::test;

namespace {

// Acts on the modal window of type T once it is shown with exec().
template <class T>
void onModal(std::function<void(T *)> act)
{
    auto *timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        if (auto *w = qobject_cast<T *>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            act(w);
            if (auto *d = qobject_cast<QDialog *>(w); d && d->isVisible()) {
                QTest::qFail("the modal window stayed open", __FILE__, __LINE__);
                d->done(0);
            }
        }
    });
    timer->start();
}

// An updater that writes its command line to a marker file.
void serveUpdater(WebServer &web, const QString &marker)
{
    QFile f(web.dir.filePath(QStringLiteral("DURVGUNCELLE")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$0\" \"$@\" > '%1.tmp' && mv '%1.tmp' '%1'\n").arg(marker).toUtf8());
}

struct Start {
    RecordingMessages msg;
    std::unique_ptr<AppCore> core;
    std::unique_ptr<TFRMMENU> menu;
    VendorWindows windows;

    explicit Start(const QString &settingsFile)
    {
        core = std::make_unique<AppCore>(Settings(settingsFile), msg);
        core->offerProgramUpdate = [this] { programUpdate(*core); };
    }
    void open()
    {
        prepareSession(*core);
        menu = std::make_unique<TFRMMENU>(*core);
        windows = wireVendorServices(*core, *menu);
    }
    ~Start()
    {
        core->session.CloseAllowed = true;
        menu.reset();
    }
    bool show()
    {
        menu->show();
        return QTest::qWaitFor([this] { return menu->firstActivationDone(); }, 10000);
    }
};

} // namespace

class TestVendorWiring : public QObject {
    Q_OBJECT
    QTemporaryDir home;

private slots:
    void initTestCase()
    {
        Database::prepareEnvironment();
        // The updater's folder is made under a home of the test's own.
        qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(QStringLiteral("share"))));
    }
    void init()
    {
        QDir(updater::defaultFolder()).removeRecursively();
    }

    // A database newer than the program: the message, the update offer,
    // and the program ends either way; the updater starts only after Yes.
    void newerDatabaseOffersTheUpdate_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::newRow("No") << false;
        QTest::newRow("Yes") << true;
    }
    void newerDatabaseOffersTheUpdate()
    {
        QFETCH(bool, answer);
        TempDatabase t;
        QVERIFY2(t.ok(), qPrintable(t.error()));
        QCOMPARE(t.exec({"UPDATE TANIM SET VER='22.001'"}), QString());
        WebServer web;
        QVERIFY(web.start());
        const QString marker = home.filePath(QStringLiteral("started.txt"));
        QFile::remove(marker);
        serveUpdater(web, marker);
        Start s(t.writeSettings(QString(), "UPDURL=" + web.url("DURVGUNCELLE") + ";NETSURE=3"));
        s.msg.answers = {answer};
        prepareSession(*s.core);
        QCOMPARE(s.msg.all(), (QStringList{kProgramTooOld, QString::fromUtf8(kUpdateQuestion)}));
        QCOMPARE(s.core->session.StopRequested, QStringLiteral("1"));
        QVERIFY(!s.core->session.SchemaChecked);
        const QString path = updater::defaultFolder() + "/DURVGUNCELLE";
        if (answer) {
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker), 5000);
            QFile f(marker);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts),
                     (QStringList{path, "EVL", updater::programFolder()}));
        } else {
            QTest::qWait(300);
            QVERIFY(!QFile::exists(marker));
            QVERIFY(!QFile::exists(path));
            QCOMPARE(web.requests().size(), 0);
        }
        s.core->db.close();
    }

    // "BİZE YAZIN" opens the support mail with the institution's address;
    // the version and the year open the version window with the version.
    void menuOpensTheVendorWindows()
    {
        TempDatabase t;
        QVERIFY(t.ok());
        QCOMPARE(t.exec({"UPDATE TANIM SET EMAIL='nikah@cankaya.bel.tr'"}), QString());
        Start s(t.writeSettings());
        s.open();
        QVERIFY(s.show());

        QString address, title;
        onModal<TFRMMAIL>([&](TFRMMAIL *w) {
            address = w->EDMAIL->text();
            title = w->windowTitle();
            w->BTNIPTAL->click();
        });
        s.menu->GRPMAIL->header()->click();
        QCOMPARE(address, QStringLiteral("nikah@cankaya.bel.tr"));
        QCOMPARE(title, QStringLiteral("İSTEK ve ŞİKAYET KUTUSU"));

        for (QWidget *label : {static_cast<QWidget *>(s.menu->LVER), static_cast<QWidget *>(s.menu->LBLYIL)}) {
            QString version;
            onModal<TFRMVERBILGI>([&](TFRMVERBILGI *w) {
                version = w->LBLVER->text();
                QTest::keyClick(w, Qt::Key_Escape);
            });
            QTest::mouseClick(label, Qt::LeftButton);
            QCOMPARE(version, QStringLiteral("22.001"));
        }
        QVERIFY(s.msg.all().isEmpty());
        QVERIFY(s.menu->isVisible());
    }

    // "Güncelle": No keeps the program running; Yes starts the updater and
    // ends the program through its close steps.
    void updateFromTheVersionWindow_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::newRow("No") << false;
        QTest::newRow("Yes") << true;
    }
    void updateFromTheVersionWindow()
    {
        QFETCH(bool, answer);
        TempDatabase t;
        QVERIFY(t.ok());
        WebServer web;
        QVERIFY(web.start());
        const QString marker = home.filePath(QStringLiteral("started2.txt"));
        QFile::remove(marker);
        serveUpdater(web, marker);
        const QString settings = t.writeSettings(QString(), "UPDURL=" + web.url("DURVGUNCELLE"));
        Start s(settings);
        s.open();
        QVERIFY(s.show());
        s.msg.answers = {answer};
        onModal<TFRMVERBILGI>([&](TFRMVERBILGI *w) { w->BTNGUNCELLE->click(); });
        QTest::mouseClick(s.menu->LVER, Qt::LeftButton);
        QCOMPARE(s.msg.asked, QStringList{QString::fromUtf8(kUpdateQuestion)});
        if (answer) {
            QTRY_VERIFY_WITH_TIMEOUT(s.menu->ending(), 5000);
            QVERIFY(!s.menu->isVisible());
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker), 5000);
            // The close steps wrote the window state back.
            QVERIFY(!QSettings(settings, QSettings::IniFormat).value("BFORM").toString().isEmpty());
        } else {
            QTest::qWait(300);
            QVERIFY(!s.menu->ending());
            QVERIFY(s.menu->isVisible());
            QVERIFY(!QFile::exists(marker));
            QCOMPARE(web.requests().size(), 0);
        }
    }
};

QTEST_MAIN(TestVendorWiring)
#include "tst_vendorwiring.moc"
