#include "CRegSettings.h"
#include "JournalFiles.h"
#include "JournalTable.h"
#include "RequestJournal.h"
#include "TestDatabases.h"

#include <QtTest>

// The journal's database table and the station's copy into it, on SQLite and
// on the PostgreSQL server of the test script, with the user's journal settings.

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

    // The copy is made after the line, on the journal's own thread; when it
    // fails the line holds and a note says why, naming no password.
    void stationCopy_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("setup"); // "": table made; "down": no server
        for (const QString &b : TestBackends())
            QTest::addRow("%s", qPrintable(b)) << b << QString();
        QTest::newRow("postgresql server down") << u"sqlite"_s << u"down"_s;
    }
    void stationCopy()
    {
        QFETCH(QString, backend);
        QFETCH(QString, setup);
        QS_OPEN_DB(backend, db, c);
        QVERIFY(!setup.isEmpty() || CreateJournalTable(c));
        const QString target = setup == "down"_L1 ? u"postgresql://dnc:s3cret@127.0.0.1:1/config"_s : db.path();
        const QString folder = m_dir->filePath(u"journal"_s);
        JournalEntry e = Entry(u"CELL-7"_s, 3, 3);
        e.action = JournalAction::Receive;  // written at once: no file to fingerprint
        // The user's settings; out of range and not numbers read as the defaults.
        JournalSettings settings;
        for (const auto &[stored, expected] : {std::pair{QStringList{"Enabled=0", "MaxFileKB=0", "Files=x", "DatabaseTable=x"}, "0 1024 5 0"},
                                               {QStringList{"Enabled=1", "MaxFileKB=64", "Files=2", "DatabaseTable=1"},
                                                "1 65536 2 1"}}) {
            for (const QString &kv : stored)
                QVERIFY(CRegSettings().SaveUserSetting(u"Journal"_s, kv.section(u'=', 0, 0), kv.section(u'=', 1)));
            settings = ReadJournalSettings();
            QCOMPARE(u"%1 %2 %3 %4"_s.arg(int(settings.enabled)).arg(settings.maxFileBytes).arg(settings.maxFiles)
                         .arg(int(settings.database)), QString(expected));
        }
        {
            RequestJournal journal;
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
        // Read back oldest first, filtered by time and station.
        JournalEntry refused = Entry(u"cell-7"_s, 4, 4);
        refused.outcome = JournalOutcome::Refused;
        refused.messageId = 171;
        refused.reason = u"The File D:\\NC\\O1.NC does not exist."_s;
        refused.size = qint64(5) << 32;
        refused.modified = QDateTime(QDate(2026, 12, 6), QTime(9, 0), Qt::UTC);
        refused.sha256 = QString(64, u'f');
        const JournalEntry other = Entry(u"CELL-8"_s, 3, 5);
        QString error;
        for (const JournalEntry &entry : {other, refused})
            QVERIFY2(InsertJournalEntry(c, entry, &error), qPrintable(error));
        QList<JournalEntry> rows;
        QVERIFY(ReadJournalTable(c, {}, &rows));
        QCOMPARE(rows.size(), 3);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(JournalValues(rows[i]), JournalValues(QList<JournalEntry>{e, refused, other}[i]));
        const JournalFilter f{ParseJournalTime(u"2026-12-07T19:04Z"_s, false), QDateTime(), QString(), u"Cell-7"_s};
        QVERIFY(ReadJournalTable(c, f, &rows));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].id, refused.id);
    }
};

QTEST_GUILESS_MAIN(tst_JournalTable)
#include "tst_journaltable.moc"
