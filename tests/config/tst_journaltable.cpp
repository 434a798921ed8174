#include "CRegSettings.h"
#include "JournalFiles.h"
#include "JournalTable.h"
#include "RequestJournal.h"
#include "TestDatabases.h"

#include <QTcpServer>
#include <QtTest>

// The journal's database table and the station's copy into it, on SQLite and
// on the PostgreSQL server of the test script; the user's journal settings.

using namespace Qt::StringLiterals;

namespace {

JournalEntry Entry(const QString &station, int machine, int minute)
{
    JournalEntry e = NewJournalEntry(QDateTime(QDate(2026, 12, 7), QTime(14, minute, 22, 5), Qt::OffsetFromUTC, -18000));
    e.station = station;
    e.login = u"o'brien"_s;
    e.machineId = machine;
    e.machineNumber = u"L-%1"_s.arg(machine);
    e.machineName = u"Lathe\n\u202e"_s;
    e.address = u"10.0.0.5"_s;
    e.port = 5101;
    e.command = u"LOAD"_s;
    e.path = u"D:\\NC\\O1.NC"_s;
    return e;
}

} // namespace

class tst_JournalTable : public QObject
{
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_dir;

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir->filePath(u"config"_s)));
    }

    void roundTrip_data() { AddBackendRows(); }
    void roundTrip()
    {
        QFETCH(QString, backend);
        QS_OPEN_DB(backend, db, c);
        QString error;
        QVERIFY2(CreateJournalTable(c, &error), qPrintable(error));
        QVERIFY2(CreateJournalTable(c, &error), qPrintable(error));
        QVERIFY(!HasConfigTables(c));  // a table of its own; the station tables are not made
        JournalEntry sent = Entry(u"CELL-7"_s, 3, 3);
        sent.size = qint64(5) << 32;
        sent.modified = QDateTime(QDate(2026, 12, 6), QTime(9, 0), Qt::UTC);
        sent.sha256 = QString(64, u'f');
        JournalEntry refused = Entry(u"cell-7"_s, 4, 4);
        refused.outcome = JournalOutcome::Refused;
        refused.messageId = 171;
        refused.reason = u"The File D:\\NC\\O1.NC does not exist."_s;
        const JournalEntry other = Entry(u"CELL-8"_s, 3, 5);
        for (const JournalEntry &e : {other, refused, sent})
            QVERIFY2(InsertJournalEntry(c, e, &error), qPrintable(error));
        QList<JournalEntry> read;
        QVERIFY2(ReadJournalTable(c, {}, &read, &error), qPrintable(error));
        QCOMPARE(read.size(), 3);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(JournalValues(read[i]), JournalValues(QList<JournalEntry>{sent, refused, other}[i]));
        const JournalFilter f{ParseJournalTime(u"2026-12-07T19:04Z"_s, false), QDateTime(), QString(), u"Cell-7"_s};
        QVERIFY(ReadJournalTable(c, f, &read));
        QCOMPARE(read.size(), 1);
        QCOMPARE(read[0].id, refused.id);
    }

    // The copy is made after the line, on the journal's own thread; when it
    // fails the line holds and a note says why, naming no password.
    void stationCopy_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("setup"); // "": table made; "no table"; "down"
        for (const QString &b : TestBackends())
            QTest::addRow("%s", qPrintable(b)) << b << QString();
        QTest::newRow("sqlite, no journal table") << u"sqlite"_s << u"no table"_s;
        QTest::newRow("postgresql, server down") << u"postgresql"_s << u"down"_s;
    }
    void stationCopy()
    {
        QFETCH(QString, backend);
        QFETCH(QString, setup);
        QString target;
        std::unique_ptr<TestDatabase> db;
        if (setup == "down"_L1) {
            target = u"postgresql://dnc:s3cret@127.0.0.1:%1/config"_s.arg(FreePort());
        } else {
            QS_REQUIRE_BACKEND(backend);
            db = std::make_unique<TestDatabase>();
            QVERIFY2(db->create(backend), qPrintable(db->error()));
            target = db->path();
            clsAccessDBConnection c;
            c.setDatabase(target);
            QVERIFY(c.Connect());
            QVERIFY(setup == "no table"_L1 || CreateJournalTable(c));
        }
        const QString folder = m_dir->filePath(u"journal"_s);
        JournalEntry e = Entry(u"CELL-7"_s, 3, 3);
        e.action = JournalAction::Receive;  // written at once: no file to fingerprint
        {
            RequestJournal journal;
            JournalSettings settings;
            settings.database = true;
            journal.configure(settings, folder);
            journal.setDatabaseWriter([target](const JournalEntry &entry, QString *error) {
                return WriteJournalEntryToDatabase(target, entry, error);
            });
            journal.record(e);
            QVERIFY(RequestJournal::waitForWrites(30000));
        }
        QList<JournalEntry> local;
        QVERIFY(ReadJournalFolder(folder, &local));
        QCOMPARE(local.size(), 1);
        QCOMPARE(local[0].id, e.id);
        QCOMPARE(local[0].databaseError.isEmpty(), setup.isEmpty());
        QVERIFY2(!local[0].databaseError.contains(u"s3cret"_s), qPrintable(local[0].databaseError));
        if (!setup.isEmpty())
            return;
        clsAccessDBConnection c;
        c.setDatabase(target);
        QList<JournalEntry> rows;
        QVERIFY(c.Connect() && ReadJournalTable(c, {}, &rows));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(JournalValues(rows[0]), JournalValues(e));
    }

    void settings_data()
    {
        QTest::addColumn<QStringList>("stored"); // key=value in section Journal
        QTest::addColumn<QString>("expected");   // enabled, bytes, files, database
        QTest::newRow("defaults") << QStringList{} << "1 10485760 5 0";
        QTest::newRow("stored") << QStringList{"Enabled=0", "MaxFileKB=64", "Files=2", "DatabaseTable=1"} << "0 65536 2 1";
        QTest::newRow("out of range, not numbers") << QStringList{"MaxFileKB=0", "Files=x"} << "1 1024 5 0";
    }
    void settings()
    {
        QFETCH(QStringList, stored);
        QFETCH(QString, expected);
        CRegSettings().DeleteUserSetting(u"Journal"_s, QString()); // the registry outlives each row
        for (const QString &kv : stored)
            QVERIFY(CRegSettings().SaveUserSetting(u"Journal"_s, kv.section(u'=', 0, 0), kv.section(u'=', 1)));
        const JournalSettings s = ReadJournalSettings();
        QCOMPARE(u"%1 %2 %3 %4"_s.arg(int(s.enabled)).arg(s.maxFileBytes).arg(s.maxFiles).arg(int(s.database)), expected);
    }

private:
    static int FreePort()
    {
        QTcpServer probe;
        return probe.listen(QHostAddress::LocalHost) ? probe.serverPort() : 1;
    }
};

QTEST_GUILESS_MAIN(tst_JournalTable)
#include "tst_journaltable.moc"
