#include "ConfigToolRun.h"
#include "ConfigSchema.h"
#include "DBAssist.h"
#include "JournalFiles.h"
#include "JournalTable.h"
#include "Platform.h"
#include "StationTables.h"
#include "TestSupport.h"
#include "clsAccessDBConnection.h"

#include <QStandardPaths>
#include <QtTest>

namespace {

// Three requests of two stations, the last one's database copy failed.
QList<JournalEntry> WriteJournal(const QString &folder)
{
    QList<JournalEntry> entries;
    for (int i = 0; i < 3; ++i) {
        entries << NewJournalEntry(QDateTime(QDate(2026, 12, 7 + i), QTime(14, 3, 22), Qt::UTC));
        JournalEntry &e = entries.last();
        e.station = i == 1 ? "CELL-8" : "CELL-7";
        e.machineId = 3 + i;
        e.machineNumber = QString("L-10%1").arg(i);
        e.machineName = "Lathe\x1b[2J";
        e.command = "LOAD";
        e.path = "/nc/O1.NC";
        e.size = 10;
        e.sha256 = QString(64, QChar('0' + i));
        JournalFileWriter(folder, 1 << 20, 5).append(JournalLine(e));
    }
    JournalFileWriter(folder, 1 << 20, 5).append(DatabaseFailureLine(entries[2].id, "server down"));
    return entries;
}

} // namespace

// qspindrel-config run as a process, as administrators run it.
class tst_ConfigTool : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_root = std::make_unique<QTemporaryDir>();
        QVERIFY(QDir(m_root->path()).mkpath("work"));
        // The tool and this process read the same places.
        qputenv("XDG_CONFIG_HOME", m_root->filePath("home").toLocal8Bit());
        qputenv("XDG_CONFIG_DIRS", m_root->filePath("system").toLocal8Bit());
        qputenv("XDG_DATA_HOME", m_root->filePath("data").toLocal8Bit());
    }
    // Refusals change nothing: the work folder holds the same two files after.
    void refuses_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        const QString fixture = QDir(qEnvironmentVariable("QS_SOURCE_DIR")).filePath("tests/tools/fixtures/access-without-station-tables.mdb");
        QTest::newRow("help") << QStringList{"--help"} << 0 << "import-mdb FILE.mdb DB";
        for (const QStringList &usage : {QStringList{}, {"frobnicate", "x"}, {"import-mdb", "a.mdb"}})
            QTest::addRow("usage: %s", qPrintable(usage.join(' '))) << usage << 2 << "Usage";
        QTest::newRow("empty argument") << QStringList{"demo", ""} << 2 << "empty argument";
        QTest::newRow("stations, missing") << QStringList{"stations", "nothing.sqlite"} << 1 << "does not exist";
        QTest::newRow("init, a folder") << QStringList{"init", "."} << 1 << "not a file";
        QTest::newRow("init, Access file") << QStringList{"init", "plant.mdb"} << 1 << "Access";
        QTest::newRow("init, not a database") << QStringList{"init", "text.sqlite"} << 1 << "Cannot";
        // No password in any message (the check is in refuses()).
        QTest::newRow("init, server down") << QStringList{"init", "postgresql://dnc:s3cret@127.0.0.1:1/c?password=s3cret"}
                                           << 1 << "dnc:***@127.0.0.1:1/c?password=***";
        QTest::newRow("init, malformed address") << QStringList{"init", "postgresql://dnc:s3/cret@host:port/c"} << 1
                                                 << "dnc:***@host";
        QTest::newRow("import, no station tables") << QStringList{"import-mdb", fixture, "out.sqlite"} << 1
                                                   << "T_DNC_MACHINES|T_DNC_MPPC|not a station configuration database";
        QTest::newRow("import, missing") << QStringList{"import-mdb", "nothing.mdb", "out.sqlite"} << 1 << "not a readable file";
        QTest::newRow("import, not Access") << QStringList{"import-mdb", "fake.mdb", "out.sqlite"} << 1
                                            << "cannot be read as an Access database";
        QTest::newRow("journal, none yet") << QStringList{"journal"} << 1 << "no journal";
        for (const char *time : {"2026-02-30", "2026-12-07T14:03:22Zx"})
            QTest::addRow("journal, not a time: %s", time) << QStringList{"journal", "--since", time} << 2 << "no time";
        QTest::newRow("journal-verify, no file") << QStringList{"journal-verify", "--folder", "."} << 2 << "at least one";
    }
    void refuses()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        if (message.contains("T_DNC_MPPC") && QStandardPaths::findExecutable("mdb-tables").isEmpty())
            QSKIP("mdbtools is missing");
        const QByteArray text("This is a text file, not a database.\n");
        writeFile("text.sqlite", text);
        writeFile("fake.mdb", QByteArray(4096, 'x'));
        const Result r = run(arguments);
        QTEST(r.exitCode, "exitCode");
        for (const QString &part : message.split('|'))
            QVERIFY2((r.exitCode ? r.err : r.out).contains(part), qPrintable(r.out + r.err));
        QVERIFY(r.exitCode == 0 || r.out.isEmpty());
        QVERIFY(!(r.out + r.err).contains("cret"));
        QCOMPARE(entries(work("")), (QStringList{"fake.mdb", "text.sqlite"}));
        QCOMPARE(ReadFileBytes(work("text.sqlite")), text);
    }
    void journalListing_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QList<int>>("listed");
        QTest::newRow("until a day, inclusive") << QStringList{"--until", "2026-12-08Z"} << QList<int>{0, 1};
        QTest::newRow("since the very second") << QStringList{"--since", "2026-12-08T14:03:22Z"} << QList<int>{1, 2};
        QTest::newRow("until the very second") << QStringList{"--until", "2026-12-08T14:03:22Z"} << QList<int>{0, 1};
        QTest::newRow("until the second before") << QStringList{"--until", "2026-12-08T14:03:21Z"} << QList<int>{0};
        QTest::newRow("negative offset") << QStringList{"--since", "2026-12-08T08:33:23-05:30"} << QList<int>{2};
        QTest::newRow("machine by number, option=value") << QStringList{"--machine=l-102"} << QList<int>{2};
        QTest::newRow("station") << QStringList{"--station", "cell-7"} << QList<int>{0, 2};
        QTest::newRow("csv") << QStringList{"--csv", "--machine", "4"} << QList<int>{1};
    }
    void journalListing()
    {
        QFETCH(QStringList, options);
        QFETCH(QList<int>, listed);
        // This user's own journal where it cannot be moved (Windows): never one that was there before.
        const QString folder = DefaultJournalFolder();
        QVERIFY2(!QFileInfo::exists(folder), qPrintable(folder));
        const auto remove = qScopeGuard([&] { QDir(folder).removeRecursively(); });
        const QList<JournalEntry> entries = WriteJournal(folder);
        const Result r = run(QStringList{"journal"} + options);
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        QVERIFY(!r.out.contains('\x1b'));
        QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
        if (options.contains("--csv")) {
            QCOMPARE(lines.takeFirst().trimmed(), JournalColumns().join(','));
            QVERIFY2(lines.first().contains(",L-101,Lathe\\x1b[2J,", Qt::CaseInsensitive), qPrintable(lines.first()));
        }
        QCOMPARE(lines.size(), listed.size());
        for (int i = 0; i < listed.size(); ++i)
            QVERIFY2(lines[i].contains(entries[listed[i]].sha256), qPrintable(lines[i]));
        if (listed.contains(2))
            QVERIFY(r.out.contains("server down"));
    }
    // A file changed since it was sent is named as such, and the status says so.
    void journalVerify()
    {
        const QString folder = work("journal");
        JournalEntry e = NewJournalEntry();
        e.path = "/nc/O1.NC";
        e.sha256 = QCryptographicHash::hash("0123456789", QCryptographicHash::Sha256).toHex();
        QVERIFY(JournalFileWriter(folder, 1 << 20, 5).append(JournalLine(e)));
        writeFile("O1.NC", "0123456789 changed");
        writeFile("O1-copy.NC", "0123456789");
        writeFile("O2.NC", "something else");
        const Result r = run({"journal-verify", "O1.NC", "--folder", folder, "O1-copy.NC", "O2.NC"});
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(QRegularExpression("^O1.NC[^\\n]*DIFFERS from what was sent as O1.NC[^\\n]*\\n"
                                    "O1-copy.NC[^\\n]*matches 1 request[^\\n]*\\n"
                                    "O2.NC[^\\n]*no request in the journal has this content\\n$").match(r.out).hasMatch(),
                 qPrintable(r.out));
    }
    // init and journal-table add what a database lacks and keep every row.
    void initAndJournalTableKeepRows()
    {
        Result r = run({"init", "db.sqlite"});
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        QCOMPARE(entries(work("")), QStringList{"db.sqlite"});
        QVERIFY(NewFileMode() < 0 || FileMode(work("db.sqlite")) == NewFileMode());
        clsAccessDBConnection c;
        c.setDatabase(work("db.sqlite"));
        QVERIFY(c.Connect() && HasConfigTables(c));
        QVERIFY(ExecStatement(c, "insert into T_DNC_MACHINES values (1, 'M1', 'Mill', '127.0.0.1', 5001, 1)", {}));
        QVERIFY(ExecStatement(c, "drop table T_DNC_JOURNAL", {}));  // made before the journal
        r = run({"journal-table", "db.sqlite"});
        QVERIFY2(r.exitCode == 0 && r.out.contains("T_DNC_JOURNAL ready"), qPrintable(r.err));
        QCOMPARE(run({"init", "db.sqlite"}).exitCode, 0);
        RecordSet rows;
        QVERIFY(OpenRecordset(c, "select count(*) from T_DNC_MACHINES", {}, &rows) && rows.value(0, 0).toInt() == 1);
        JournalEntry e = NewJournalEntry();
        e.station = "CELL-7";
        QVERIFY(InsertJournalEntry(c, e));
        r = run({"journal", "--db", "db.sqlite", "--station", "CELL-7"});
        QVERIFY2(r.exitCode == 0 && r.out.count('\n') == 1 && r.out.contains("CELL-7"), qPrintable(r.err + r.out));
    }

private:
    using Result = ToolResult;
    Result run(const QStringList &arguments) { return RunConfigTool(arguments, work("")); }
    QString work(const QString &relative) const { return m_root->filePath("work/" + relative); }
    QStringList entries(const QString &folder) const
    {
        return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }
    void writeFile(const QString &relative, const QByteArray &content) { QVERIFY(WriteFileBytes(work(relative), content)); }

    std::unique_ptr<QTemporaryDir> m_root;
};

QTEST_GUILESS_MAIN(tst_ConfigTool)
#include "tst_config_tool.moc"

