#include <QtTest>

#include "ConfigSchema.h"
#include "DBAssist.h"
#include "JournalFiles.h"
#include "Platform.h"
#include "XSession.h"
#include "clsAccessDBConnection.h"

#include <QColor>
#include <QImage>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <memory>

// The real station under its own X server, driven by real key presses
// (xdotool), sending to a real peer (socat) whose received bytes are compared.

using namespace Qt::StringLiterals;

namespace {

constexpr int kWaitMs = 20000;
const QString kTitle = u"^Quorvane Spindrel Client$"_s;

struct Case {
    bool userMode;
    int cmdType;           // 0 send, 1 receive
    QStringList keys;      // pressed after the window is up; "ask" waits for the question
    QString expected;      // relative to the action's folder after the command word
    QString lang = {};     // LANG of the station: requests never depend on it
};

} // namespace
Q_DECLARE_METATYPE(Case)

class tst_StationE2E : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    XSession m_x;

    QString path(const QString &relative) const { return m_dir.filePath(relative); }

    // Visible windows with the application title, waiting until there are `count`.
    QStringList windows(int count) { return m_x.windows(kTitle, count, kWaitMs); }

    // The station started on `database` and in front, once its folder is read: its first file chosen
    // (dark) in the list's first row. Empty when it did not get there.
    QString startOn(QProcess &station, const QString &database, const QStringList &arguments = {})
    {
        if (!m_x.writeSettings("Database=" + database.toUtf8() + "\n"))
            return {};
        const QString window = m_x.startStation(station, arguments);
        const QString shot = path(u"list.png"_s);
        const bool filled = !window.isEmpty() && m_x.focus(window) && QTest::qWaitFor([&] {
            const QColor row = m_x.screenshot(shot) ? QImage(shot).pixelColor(700, 133) : QColor();
            return row.isValid() && row.lightness() < 128;
        }, kWaitMs);
        return filled ? window : QString();
    }

    void writeDatabase(const QString &file, const QString &station, int cmdType, quint16 port,
                       const QString &send = u"send/"_s)
    {
        QString error;
        QVERIFY2(CreateDatabaseFile(file, &error), qPrintable(error));
        clsAccessDBConnection db;
        db.setDatabase(file);
        QVERIFY(db.Connect());
        QVERIFY2(CreateConfigTables(db, &error), qPrintable(error));
        QVERIFY2(ExecStatement(db, u"INSERT INTO T_DNC_MACHINES VALUES (1, 'M1', 'Mill', '127.0.0.1', ?, 1)"_s,
                               {int(port)}, &error), qPrintable(error));
        QVERIFY2(ExecStatement(db, u"INSERT INTO T_DNC_MPPC (MACHINE_ID, PC_NAME, EDIT_MODE, CMD_TYPE,"
                                   " SEND_REMOTE_CMD, SEND_EXTENSION, SEND_DIRECTORY, RECV_REMOTE_CMD,"
                                   " RECV_EXTENSION, RECV_DIRECTORY) VALUES (1, ?, 0, ?, 'LOAD', 'NC', ?,"
                                   " 'SAVE', 'H', ?)"_s,
                               {station, cmdType, path(send), path(u"recv/"_s)}, &error),
                 qPrintable(error));
    }

private slots:
    void initTestCase()
    {
        const QString missing = XSession::MissingTools({u"socat"_s, u"import"_s});
        if (!missing.isEmpty()) {
            if (qEnvironmentVariableIsSet("CI"))
                QFAIL(qPrintable(missing + u" missing; scripts/install.sh installs it"_s));
            QSKIP(qPrintable(missing + u" missing"_s));
        }
        QVERIFY(QFile::exists(qEnvironmentVariable("QS_BIN_DIR") + u"/qspindrel"_s));
        QVERIFY(m_dir.isValid());
        QVERIFY2(m_x.start(m_dir.path()), "Xvfb did not start");
        for (const QString &file : {u"send/O1.NC"_s, u"send/O2.NC"_s, u"recv/R1.H"_s}) {
            QDir().mkpath(QFileInfo(path(file)).path());
            QFile f(path(file));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
    }

    void requestsByKeys_data()
    {
        QTest::addColumn<Case>("c");
        // Activation puts the focus in the tree; Enter there is Go.
        QTest::newRow("send") << Case{false, 0, {u"Return"_s}, u"LOAD send/O1.NC"_s};
        QTest::newRow("send, user mode") << Case{true, 0, {u"Return"_s}, u"LOAD send/O1.NC"_s};
        QTest::newRow("send, second file by arrow key")
            << Case{false, 0, {u"Tab"_s, u"Down"_s, u"Return"_s}, u"LOAD send/O2.NC"_s};
        // The question over an existing file: Escape is No and sends nothing,
        // Enter is Yes.
        QTest::newRow("receive, No then Yes")
            << Case{false, 1, {u"Return"_s, u"ask"_s, u"Escape"_s, u"Return"_s, u"ask"_s, u"Return"_s},
                    u"SAVE recv/R1.H"_s};
        QTest::newRow("receive, user mode") << Case{true, 1, {u"Return"_s, u"ask"_s, u"Return"_s}, u"SAVE recv/R1.H"_s};
        QTest::newRow("receive in German, No then Yes")
            << Case{false, 1, {u"Return"_s, u"ask"_s, u"Escape"_s, u"Return"_s, u"ask"_s, u"Return"_s},
                    u"SAVE recv/R1.H"_s, u"de_DE.UTF-8"_s};
    }
    void requestsByKeys()
    {
        QFETCH(Case, c);
        const QString received = path(u"received"_s);

        // The peer: one connection, everything it carries into a file.
        SocatPeer peer;
        QVERIFY(peer.start(received));
        const quint16 port = peer.port();

        const QString station = c.userMode ? GetSessionUserName() : GetPCName();
        static int runs = 0;
        const QString database = path(u"config-%1.db"_s.arg(++runs));
        writeDatabase(database, station, c.cmdType, port);

        const auto setLanguage = [&](const QString &lang) {
            for (const char *var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
                m_x.setVariable(QLatin1String(var), lang.isEmpty() ? qEnvironmentVariable(var) : QString());
            if (!lang.isEmpty())
                m_x.setVariable(u"LANG"_s, lang);
        };
        setLanguage(c.lang);
        QProcess qspindrel;
        const auto stopStation = qScopeGuard([&] { StopProcess(qspindrel); });
        const QString window = startOn(qspindrel, database, c.userMode ? QStringList{u"-USER"_s} : QStringList{});
        setLanguage({});
        QVERIFY2(!window.isEmpty(), "the station window did not appear, or its file list did not fill");

        const QString journalFolder = path(u"XDG_DATA_HOME/Quorvane/Quorvane Spindrel Client/journal"_s);
        QList<JournalEntry> journal;
        ReadJournalFolder(journalFolder, &journal);
        const qsizetype journaled = journal.size();
        for (const QString &key : c.keys) {
            if (key == "ask"_L1) {
                QStringList both = windows(2);
                both.removeAll(window);
                QVERIFY2(both.size() == 1, "the question did not appear");
                QVERIFY(m_x.focus(both.first()));
                continue;
            }
            QVERIFY(m_x.xdotool({u"key"_s, u"--delay"_s, u"50"_s, key}));
            if (key == "Escape"_L1) {
                QTRY_VERIFY_WITH_TIMEOUT(windows(1).size() == 1, kWaitMs);
                QVERIFY(m_x.focus(window));
            }
        }
        QVERIFY2(peer.waitForRequest(kWaitMs), "nothing arrived");
        const QString command = c.expected.section(u' ', 0, 0);
        QCOMPARE(peer.received(), (command + u' ' + path(c.expected.section(u' ', 1))).toUtf8());

        // The confirmation in the window: its green, seen on the screen.
        const QString shot = path(u"shot-%1.png"_s.arg(runs));
        int green = 0;
        static_cast<void>(QTest::qWaitFor([&] {
            if (!m_x.screenshot(shot))
                return false;
            const QImage image(shot);
            green = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    green += image.pixel(x, y) == qRgb(0x2e, 0x7d, 0x32);
            return green > 2000;
        }, 3000));
        QVERIFY2(green > 2000, qPrintable(shot));
        // The journal's line for it, once the fingerprint is in.
        QVERIFY(QTest::qWaitFor([&] {
            ReadJournalFolder(journalFolder, &journal);
            return journal.size() > journaled && journal.last().outcome == JournalOutcome::Sent;
        }, kWaitMs));
        const JournalEntry &e = journal.last();
        QCOMPARE(QStringList({e.station, e.userMode ? u"user"_s : u"station"_s, JournalActionName(e.action), e.command,
                              e.path, JournalOutcomeName(e.outcome), e.sha256}),
                 QStringList({station, c.userMode ? u"user"_s : u"station"_s, c.cmdType ? u"receive"_s : u"send"_s,
                              command, path(c.expected.section(u' ', 1)), u"sent"_s,
                              // the programs here are empty files
                              c.cmdType ? QString() : u"e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"_s}));
    }

    // A swipe moves the list of 200 programs and keeps the chosen one; a tap
    // chooses the row under it. Which file Enter sends tells both.
    void swipeScrollsTapSelects()
    {
        QTcpServer peer;
        QVERIFY(peer.listen(QHostAddress::LocalHost));
        QVERIFY(QDir().mkpath(path(u"many"_s)));
        for (int i = 0; i < 200; ++i) {
            QFile f(path(u"many/O%1.NC"_s.arg(i, 3, 10, QChar(u'0'))));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        writeDatabase(path(u"many.db"_s), GetPCName(), 0, peer.serverPort(), u"many/"_s);
        QProcess qspindrel;
        const auto stopStation = qScopeGuard([&] { StopProcess(qspindrel); });
        QVERIFY2(!startOn(qspindrel, path(u"many.db"_s)).isEmpty(),
                 "the station window did not appear, or its file list did not fill");

        // The number of the program that Enter sends.
        const auto sent = [&]() -> int {
            if (!m_x.xdotool({u"key"_s, u"Return"_s}) || !peer.waitForNewConnection(kWaitMs))
                return -1;
            QTcpSocket *socket = peer.nextPendingConnection();
            QByteArray request;
            static_cast<void>(QTest::qWaitFor([&] {
                request += socket->readAll();
                return socket->state() == QAbstractSocket::UnconnectedState;
            }, kWaitMs));
            delete socket;
            const QByteArray prefix = "LOAD " + path(u"many/O"_s).toUtf8();
            return request.startsWith(prefix) ? request.mid(prefix.size(), 3).toInt() : -1;
        };
        const auto tap = [&] { return m_x.xdotool({u"mousemove"_s, u"800"_s, u"300"_s, u"click"_s, u"1"_s}); };
        QStringList swipe{u"mousemove"_s, u"800"_s, u"560"_s, u"mousedown"_s, u"1"_s};
        for (int y = 540; y >= 160; y -= 20)
            swipe << u"sleep"_s << u"0.02"_s << u"mousemove"_s << u"800"_s << QString::number(y);
        swipe << u"mouseup"_s << u"1"_s;

        QVERIFY(tap());
        const int tapped = sent();
        QVERIFY2(tapped > 0, qPrintable(QString::number(tapped)));
        QVERIFY(m_x.xdotool(swipe));
        QTest::qWait(2000); // the list glides on after the finger leaves
        QCOMPARE(sent(), tapped);
        QVERIFY(tap());
        const int below = sent();
        QVERIFY2(below > tapped + 10, qPrintable(u"%1 after %2"_s.arg(below).arg(tapped)));
    }

    // A server that takes the connection and never answers: after the bound
    // the reason and then 168, each answered by Enter, and the program ends
    // at once although its reader still waits on the server.
    void silentDatabaseServer()
    {
        QTcpServer silent; // never accepts; the system completes the connection
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        QVERIFY(m_x.writeSettings(u"Database=postgresql://dnc:secret@127.0.0.1:%1/config?connect_timeout=300\n"_s
                                      .arg(silent.serverPort()).toUtf8()));
        QProcess qspindrel;
        qspindrel.setProcessEnvironment(m_x.environment());
        qspindrel.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        StartWatched(qspindrel, qEnvironmentVariable("QS_BIN_DIR") + u"/qspindrel"_s, {});
        const auto stopStation = qScopeGuard([&] { StopProcess(qspindrel); });
        QString answered;
        for (int message = 1; message <= 2; ++message) {
            QStringList shown;
            static_cast<void>(QTest::qWaitFor([&] {
                shown = windows(1);
                shown.removeAll(answered);
                return !shown.isEmpty() || qspindrel.state() == QProcess::NotRunning;
            }, kWaitMs));
            QVERIFY2(shown.size() == 1, qPrintable(u"message %1 did not appear"_s.arg(message)));
            answered = shown.first();
            QVERIFY(m_x.focus(answered));
            QVERIFY(m_x.xdotool({u"key"_s, u"Return"_s}));
        }
        QVERIFY2(qspindrel.waitForFinished(3000), "the station did not end");
        QCOMPARE(qspindrel.exitCode(), 0);
    }
};

QTEST_MAIN(tst_StationE2E)
#include "tst_station_e2e.moc"
