#pragma once

#include <QString>
#include <QStringList>

// Which engine a stored database path names.
enum class DbBackend {
    Access,     // path ending in .mdb or .accdb, through ODBC
    PostgreSql, // postgresql://user[:password]@host[:port]/dbname[?host=/socket/dir&...]
    Sqlite,     // any other path: an SQLite file
};

// What QSqlDatabase needs to open the database a path names.
struct DatabaseTarget {
    DbBackend backend = DbBackend::Sqlite;
    QString driver;         // "QODBC", "QPSQL" or "QSQLITE"
    QString databaseName;   // file path, ODBC connection string or PostgreSQL database name
    QString filePath;       // the file for Access and SQLite; empty for a server
    QString hostName;       // PostgreSQL: host name or socket folder
    int port = -1;          // PostgreSQL: -1 for the default
    QString userName;
    QString password;
    QString connectOptions; // QSqlDatabase::setConnectOptions text
    QString error;          // non-empty when the path cannot be used (e.g. a malformed URL)
};

// Default wait of an SQLite connection for another writer's lock, in ms.
constexpr int DefaultBusyTimeoutMs = 10000;
// Default wait for a PostgreSQL server to answer a connection, in seconds.
constexpr int DefaultPgConnectTimeoutSec = 10;

// The ODBC drivers for Access files, in the order they are tried: the current
// one, then the one a stock 32-bit Windows has.
QStringList AccessOdbcDrivers();
// The ODBC connection string that opens the Access file `path` through `driver`.
QString AccessConnectionString(const QString &driver, const QString &path);
// The error when no driver opened the Access file `path`: it names every
// driver with what it answered (`answers`, in the order of AccessOdbcDrivers).
QString AccessOpenError(const QString &path, const QStringList &answers);

DbBackend DatabaseBackendForPath(const QString &path);
DatabaseTarget ResolveDatabaseTarget(const QString &path, int busyTimeoutMs = DefaultBusyTimeoutMs);

// `path` as it may be shown or logged. A PostgreSQL URL is shown as parsed:
// the user part's password and every query item whose decoded, trimmed key
// ends in "password" (sslpassword too) read ***, and no fragment is shown;
// one that does not parse loses everything after the user part's "@" from
// the first "?" or "#" on. Any other text is masked as libpq's
// "key=value" list ("host=db password=***").
QString PathForDisplay(const QString &path);
