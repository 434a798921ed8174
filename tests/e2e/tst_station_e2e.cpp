#include <QtTest>

#include "ConfigSchema.h"
#include "DBAssist.h"
#include "Platform.h"
#include "clsAccessDBConnection.h"

#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <memory>

// The real station under its own X server, driven by real key presses
// (xdotool), sending to a real peer (socat) whose received bytes are compared.

using namespace Qt::StringLiterals;

namespace {

constexpr int kWaitMs = 20000;
const QString kTitle = u"^Quorvane Spindrel Client$"_s;

// A program that must end by itself, successfully; its output goes to `out`.
bool run(const QString &program, const QStringList &arguments, const QProcessEnvironment &env,
         QString *out = nullptr)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, arguments);
    if (!p.waitForFinished(kWaitMs) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        p.kill();
        p.waitForFinished(1000);
        return false;
    }
    if (out)
        *out = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    return true;
}

// Starts `program` so that it ends with this test even when the test
// itself is killed: a shell stops it once the shell's parent is no longer
// this test.
void startWatched(QProcess &p, const QString &program, const QStringList &arguments)
{
    const QString watch = QStringLiteral(
        "\"$@\" & child=$!; trap 'kill $child 2>/dev/null' EXIT INT TERM; "
        "while [ \"$(cut -d' ' -f4 /proc/$$/stat)\" = %1 ] && kill -0 $child 2>/dev/null; do sleep 1; done; "
        "kill $child 2>/dev/null; wait $child").arg(QCoreApplication::applicationPid());
    p.start(u"sh"_s, QStringList{u"-c"_s, watch, u"sh"_s, program} + arguments);
}

void stop(QProcess &p)
{
    if (p.state() == QProcess::NotRunning)
        return;
    p.terminate();
    if (!p.waitForFinished(3000)) {
        p.kill();
        p.waitForFinished(3000);
    }
}

struct Case {
    bool userMode;
    int cmdType;           // 0 send, 1 receive
    QStringList keys;      // pressed after the window is up; "ask" waits for the question
    QString expected;      // relative to the action's folder after the command word
};

} // namespace
Q_DECLARE_METATYPE(Case)

class tst_StationE2E : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    QProcess m_xvfb;
    QProcessEnvironment m_env;  // for the station and xdotool

    QString path(const QString &relative) const { return m_dir.filePath(relative); }

    bool xdotool(const QStringList &arguments, QString *out = nullptr)
    {
        return run(u"xdotool"_s, arguments, m_env, out);
    }

    // Visible windows with the application title, waiting until there are `count`.
    QStringList windows(int count)
    {
        QStringList ids;
        static_cast<void>(QTest::qWaitFor([&] {
            QString out;
            xdotool({u"search"_s, u"--onlyvisible"_s, u"--name"_s, kTitle}, &out);
            ids = out.split(u'\n', Qt::SkipEmptyParts);
            return ids.size() >= count;
        }, kWaitMs));
        return ids;
    }

    void writeDatabase(const QString &file, const QString &station, int cmdType, quint16 port)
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
                               {station, cmdType, path(u"send/"_s), path(u"recv/"_s)}, &error),
                 qPrintable(error));
    }

private slots:
    void initTestCase()
    {
        const bool ci = qEnvironmentVariableIsSet("CI");
        for (const char *tool : {"Xvfb", "xdotool", "socat"}) {
            if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty()) {
                if (ci)
                    QFAIL(qPrintable(u"%1 is missing; scripts/install.sh installs it"_s.arg(tool)));
                QSKIP("Xvfb, xdotool or socat is missing");
            }
        }
        QVERIFY(QFile::exists(qEnvironmentVariable("QS_BIN_DIR") + u"/qspindrel"_s));
        QVERIFY(m_dir.isValid());
        // Xvfb picks a free display itself and writes its number when it is ready.
        const QString displayFile = path(u"display"_s);
        QFile::remove(displayFile);
        startWatched(m_xvfb, u"sh"_s, {u"-c"_s, u"exec Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>\"$0\""_s,
                                       displayFile});
        QString display;
        static_cast<void>(QTest::qWaitFor([&] {
            QFile f(displayFile);
            if (f.open(QIODevice::ReadOnly))
                display = QString::fromLatin1(f.readAll());
            return display.endsWith(u'\n') || m_xvfb.state() == QProcess::NotRunning;
        }, kWaitMs));
        QVERIFY2(display.endsWith(u'\n'), "Xvfb did not start");

        m_env = QProcessEnvironment::systemEnvironment();
        m_env.insert(u"DISPLAY"_s, u':' + display.trimmed());
        m_env.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
        for (const char *var : {"WAYLAND_DISPLAY", "QS_INSTANCE_TEST_HOOK", "XDG_SESSION_ID"})
            m_env.remove(QLatin1String(var));
        for (const char *var : {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_RUNTIME_DIR", "HOME"}) {
            const QString folder = path(QLatin1String(var));
            QVERIFY(QDir().mkpath(folder));
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
            m_env.insert(QLatin1String(var), folder);
        }
        for (const QString &file : {u"send/O1.NC"_s, u"send/O2.NC"_s, u"recv/R1.H"_s}) {
            QDir().mkpath(QFileInfo(path(file)).path());
            QFile f(path(file));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
    }
    void cleanupTestCase() { stop(m_xvfb); }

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
    }
    void requestsByKeys()
    {
        QFETCH(Case, c);
        const QString received = path(u"received"_s);
        QFile::remove(received);

        // The peer: one connection, everything it carries into a file.
        QProcess peer;
        peer.setProcessChannelMode(QProcess::SeparateChannels);
        quint16 port = 0;
        for (int attempt = 0; attempt < 5 && peer.state() != QProcess::Running; ++attempt) {
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress::LocalHost));
            port = probe.serverPort();
            probe.close();
            startWatched(peer, u"socat"_s, {u"-d"_s, u"-d"_s, u"-u"_s,
                                           u"TCP-LISTEN:%1,bind=127.0.0.1,reuseaddr"_s.arg(port),
                                           u"CREATE:"_s + received});
            QByteArray log;
            static_cast<void>(QTest::qWaitFor([&] {
                log += peer.readAllStandardError();
                return log.contains("listening on") || peer.state() == QProcess::NotRunning;
            }, kWaitMs));
        }
        QCOMPARE(peer.state(), QProcess::Running);
        const auto stopPeer = qScopeGuard([&] { stop(peer); });

        const QString station = c.userMode ? GetSessionUserName() : GetPCName();
        static int runs = 0;
        const QString database = path(u"config-%1.db"_s.arg(++runs));
        writeDatabase(database, station, c.cmdType, port);
        QVERIFY(QDir().mkpath(path(u"XDG_CONFIG_HOME/Quorvane"_s)));
        {
            QFile ini(path(u"XDG_CONFIG_HOME/Quorvane/Quorvane Spindrel Client.ini"_s));
            QVERIFY(ini.open(QIODevice::WriteOnly));
            ini.write("[Settings]\nDatabase=" + database.toUtf8() + "\n");
        }

        QProcess qspindrel;
        qspindrel.setProcessEnvironment(m_env);
        qspindrel.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        qspindrel.start(qEnvironmentVariable("QS_BIN_DIR") + u"/qspindrel"_s,
                        c.userMode ? QStringList{u"-USER"_s} : QStringList{});
        const auto stopStation = qScopeGuard([&] { stop(qspindrel); });
        const QStringList window = windows(1);
        QVERIFY2(window.size() == 1, "the station window did not appear");
        QVERIFY(xdotool({u"windowfocus"_s, u"--sync"_s, window.first()}));

        for (const QString &key : c.keys) {
            if (key == "ask"_L1) {
                QStringList both = windows(2);
                both.removeAll(window.first());
                QVERIFY2(both.size() == 1, "the question did not appear");
                QVERIFY(xdotool({u"windowfocus"_s, u"--sync"_s, both.first()}));
                continue;
            }
            QVERIFY(xdotool({u"key"_s, u"--delay"_s, u"50"_s, key}));
            if (key == "Escape"_L1) {
                QTRY_VERIFY_WITH_TIMEOUT(windows(1).size() == 1, kWaitMs);
                QVERIFY(xdotool({u"windowfocus"_s, u"--sync"_s, window.first()}));
            }
        }
        QVERIFY2(peer.waitForFinished(kWaitMs), "nothing arrived");
        QFile f(received);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString command = c.expected.section(u' ', 0, 0);
        QCOMPARE(f.readAll(), (command + u' ' + path(c.expected.section(u' ', 1))).toUtf8());
    }

    // A server that takes the connection and never answers: after the bound
    // the reason and then 168, each answered by Enter, and the program ends
    // at once although its reader still waits on the server.
    void silentDatabaseServer()
    {
        QTcpServer silent; // never accepts; the system completes the connection
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        QVERIFY(QDir().mkpath(path(u"XDG_CONFIG_HOME/Quorvane"_s)));
        {
            QFile ini(path(u"XDG_CONFIG_HOME/Quorvane/Quorvane Spindrel Client.ini"_s));
            QVERIFY(ini.open(QIODevice::WriteOnly));
            ini.write(u"[Settings]\nDatabase=postgresql://dnc:secret@127.0.0.1:%1/config?connect_timeout=300\n"_s
                          .arg(silent.serverPort()).toUtf8());
        }
        QProcess qspindrel;
        qspindrel.setProcessEnvironment(m_env);
        qspindrel.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        startWatched(qspindrel, qEnvironmentVariable("QS_BIN_DIR") + u"/qspindrel"_s, {});
        const auto stopStation = qScopeGuard([&] { stop(qspindrel); });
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
            QVERIFY(xdotool({u"windowfocus"_s, u"--sync"_s, answered}));
            QVERIFY(xdotool({u"key"_s, u"Return"_s}));
        }
        QVERIFY2(qspindrel.waitForFinished(3000), "the station did not end");
        QCOMPARE(qspindrel.exitCode(), 0);
    }
};

QTEST_MAIN(tst_StationE2E)
#include "tst_station_e2e.moc"
