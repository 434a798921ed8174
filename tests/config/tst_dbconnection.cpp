#include "FileBytes.h"
#include "TestDatabases.h"

#include <QtTest>

using namespace Qt::StringLiterals;

class tst_DbConnection : public QObject
{
    Q_OBJECT

private slots:
    void resolveTarget_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("target"); // driver|database|host|port|user
        const QString odbc = u"QODBC|DRIVER={Microsoft Access Driver (*.mdb, *.accdb)};DBQ="_s;
        QTest::newRow("sqlite with blanks") << "/srv/Program Files/DNC/Config.db" << "QSQLITE|/srv/Program Files/DNC/Config.db||-1|";
        // The driver gets the file in the system's own separators.
        const auto native = [](const char *path) { return QDir::toNativeSeparators(QString::fromUtf8(path)); };
        QTest::newRow("access") << "C:/DNC/Config.MDB" << odbc + native("C:/DNC/Config.MDB;||-1|");
        QTest::newRow("accdb with semicolon") << "/d/a;b.accdb" << odbc + native("{/d/a;b.accdb};||-1|");
        QTest::newRow("postgresql") << "postgresql://dnc@db.plant:5433/config" << "QPSQL|config|db.plant|5433|dnc";
        QTest::newRow("postgresql socket") << "postgresql://postgres@localhost/t?host=/tmp/pg%20x" << "QPSQL|t|/tmp/pg x|-1|postgres";
    }
    void resolveTarget()
    {
        QFETCH(QString, path);
        const DatabaseTarget t = ResolveDatabaseTarget(path, 1234);
        QVERIFY2(t.error.isEmpty(), qPrintable(t.error));
        QTEST(QStringList({t.driver, t.databaseName, t.hostName, QString::number(t.port), t.userName}).join('|'), "target");
        if (t.driver == u"QSQLITE"_s)
            QCOMPARE(t.connectOptions, u"QSQLITE_BUSY_TIMEOUT=1234"_s);
        if (t.driver == u"QPSQL"_s)
            QVERIFY(t.connectOptions.contains(u"connect_timeout="_s));

        clsAccessDBConnection c;
        c.setDatabase(u"C:\\Program Files\\DNC\\Con;fig.mdb"_s);
        QCOMPARE(c.GetConnectInfo(), u"Provider=Microsoft.Jet.OLEDB.4.0; Data Source=C:\\Program Files\\DNC\\Con;fig.mdb;Persist Security"_s);
    }
    // The current driver first, then the .mdb-only one; failing both names both.
    void accessDriverFallback()
    {
        const QString current = u"Microsoft Access Driver (*.mdb, *.accdb)"_s;
        const QString old = u"Microsoft Access Driver (*.mdb)"_s;
        QCOMPARE(AccessOdbcDrivers(), (QStringList{current, old}));
        QCOMPARE(AccessConnectionString(old, u"/d/a;b.mdb"_s),
                 u"DRIVER={Microsoft Access Driver (*.mdb)};DBQ={"_s + QDir::toNativeSeparators(u"/d/a;b.mdb"_s) + u"};"_s);
        const QString text = AccessOpenError(u"/d/C.mdb"_s, {u"[IM002] Data source name not found"_s, QString()});
        QVERIFY2(text.contains(u"/d/C.mdb"_s), qPrintable(text));
        QVERIFY2(text.contains(u"\""_s + current + u"\": [IM002] Data source name not found."_s), qPrintable(text));
        QVERIFY2(text.contains(u"\""_s + old + u"\": no answer."_s), qPrintable(text));
    }
    void pathForDisplay_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("shown");
        QTest::newRow("sqlite") << "/srv/a:b@c.db" << "/srv/a:b@c.db";
        QTest::newRow("no password") << "postgresql://dnc@db:5433/config" << "postgresql://dnc@db:5433/config";
        QTest::newRow("password") << "postgresql://dnc:s3cr@t@db:5433/config" << "postgresql://dnc:***@db:5433/config";
        QTest::newRow("malformed") << "postgres://dnc:a/b?c@host:port/x" << "postgres://dnc:***@host:port/x";
        QTest::newRow("option") << "postgresql://dnc@db/c?sslmode=require&PASSWORD=x&y=1"
                                << "postgresql://dnc@db/c?sslmode=require&PASSWORD=***&y=1";
        // Every item whose decoded, trimmed key ends in "password".
        QTest::newRow("encoded key") << "postgresql://dnc@db/c?pass%77ord=s3cret" << "postgresql://dnc@db/c?password=***";
        QTest::newRow("blank after the key") << "postgresql://dnc@db/c?password%20=s3cret&a=b"
                                             << "postgresql://dnc@db/c?password =***&a=b";
        QTest::newRow("sslpassword") << "postgresql://dnc@db/c?sslpassword=s3cret" << "postgresql://dnc@db/c?sslpassword=***";
        QTest::newRow("fragment") << "postgresql://dnc@db/c#password=s3cret" << "postgresql://dnc@db/c";
        QTest::newRow("unparsable: no query") << "postgresql://dnc@db/c?password=s3cret&x=%zz" << "postgresql://dnc@db/c";
        QTest::newRow("keyword/value") << "host=db password=s3cret dbname=x" << "host=db password=*** dbname=x";
        QTest::newRow("keyword/value, quoted") << "host=db sslpassword = 's3 \\' cret' user=x"
                                               << "host=db sslpassword = *** user=x";
    }
    void pathForDisplay() { QFETCH(QString, path); QTEST(PathForDisplay(path), "shown"); }
    void connectionAndErrors_data() { AddBackendRows(); }
    void connectionAndErrors()
    {
        QFETCH(QString, backend);
        QS_OPEN_DB(backend, db, c);
        const QString name = c.ConnectionName();
        QVERIFY(c.Connect());
        QCOMPARE(c.ConnectionName(), name);
        QVERIFY(c.GetADOConnection().isOpen());
        QVERIFY(c.Disconnect());
        QVERIFY(!c.IsConnected());
        QVERIFY(c.Disconnect()); // closed: nothing to do
        QVERIFY(c.Connect());
        QVERIFY(c.SQL(u"create table T_PROBE (A integer)"_s));

        TestDatabase second;
        QVERIFY2(second.create(backend), qPrintable(second.error()));
        c.setDatabase(second.path()); // takes effect at the next Connect only
        QVERIFY(c.SQL(u"insert into T_PROBE values (1)"_s));
        QVERIFY(c.Disconnect() && c.Connect());
        QVERIFY(!c.SQL(u"insert into T_PROBE values (1)"_s));
        QCOMPARE(c.LastConnectInfo(), c.GetConnectInfo());
        c.ClearADOErrors();

        QVERIFY(c.SQL(QString()));
        QVERIFY(c.GetADOErrors().isEmpty());

        QVERIFY(!c.SQL(u"delete from T_NO_SUCH_TABLE"_s));
        QCOMPARE(c.GetADOErrors().size(), 1);
        const QString text = c.GetADOErrors().constFirst().text();
        QVERIFY2(text.contains(u"no_such_table"_s, Qt::CaseInsensitive), qPrintable(text));
        QVERIFY(!c.SQL(u"bogus two"_s));
        QCOMPARE(c.GetADOErrors().size(), 2); // kept until cleared
        QVERIFY(c.IsConnected());

        // Still usable after the failures; taking the connection clears the errors.
        QVERIFY(c.SQL(u"create table T_PROBE (A integer, B text)"_s));
        QVERIFY(c.SQL(u"insert into T_PROBE (A, B) values (?, ?)"_s, {7, u"x'y"_s}));
        RecordSet rows;
        QVERIFY(OpenRecordset(c, u"select A, B from T_PROBE"_s, {}, &rows));
        QVERIFY(c.GetADOErrors().isEmpty());
        QCOMPARE(rows.value(0, u"b"_s).toString(), u"x'y"_s);

        QString error;
        QVERIFY(!OpenRecordset(c, u"select NO_COLUMN from T_PROBE"_s, {}, &rows, &error));
        QVERIFY2(error.contains(u"no_column"_s, Qt::CaseInsensitive), qPrintable(error));
        QCOMPARE(c.GetADOErrors().size(), 1);
        QCOMPARE(rows.count(), 1); // untouched on failure
    }
    void refusesWhatIsNoDatabase_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("content"); // empty: the file is not made
        QTest::addColumn<QString>("errorPart");
        QTest::newRow("missing sqlite file") << "missing.db" << QByteArray() << "does not exist";
        QTest::newRow("missing access file") << "missing.mdb" << QByteArray() << "does not exist";
        QTest::newRow("text file") << "notes.db" << QByteArray("G01 X10 Y10\n").repeated(200) << "";
        // Where no Access ODBC driver is installed this must say so, not crash.
        QTest::newRow("access file") << "Config.mdb" << QByteArray("\0\1\0\0Standard Jet DB", 19) << "";
        QTest::newRow("no database") << "" << QByteArray() << "No database";
        QTest::newRow("bad url") << "postgresql://host:port/x" << QByteArray() << "not a valid";
    }
    void refusesWhatIsNoDatabase()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, content);
        QFETCH(QString, errorPart);
        QTemporaryDir dir;
        const bool isFile = !fileName.isEmpty() && !fileName.contains(u"://"_s);
        const QString path = isFile ? dir.filePath(fileName) : fileName;
        QVERIFY(content.isEmpty() || WriteFileBytes(path, content));

        clsAccessDBConnection c;
        QVERIFY(c.SQL(QString())); // touches nothing, even closed
        c.setDatabase(path);
        QVERIFY(!c.Connect());
        QVERIFY(!c.IsConnected());
        const QString text = c.GetADOErrors().value(0).text();
        QVERIFY(!text.trimmed().isEmpty());
        QVERIFY2(text.contains(errorPart, Qt::CaseInsensitive), qPrintable(text));
        if (isFile && content.isEmpty())
            QVERIFY2(!QFile::exists(path), "opening must not create the file");
        if (!QSqlDatabase::isDriverAvailable(u"QODBC"_s) && fileName == u"Config.mdb"_s)
            QVERIFY2(text.contains(u"ODBC"_s), qPrintable(text));
        else if (fileName == u"Config.mdb"_s)
            QVERIFY2(text.contains(u"(*.mdb, *.accdb)"_s) && text.contains(u"(*.mdb)\""_s), qPrintable(text));
        // A failed connection runs nothing and stays closed.
        QVERIFY(!c.SQL(u"select 1"_s));
        QVERIFY(c.Disconnect() && c.Disconnect());
    }
};

QTEST_GUILESS_MAIN(tst_DbConnection)
#include "tst_dbconnection.moc"
