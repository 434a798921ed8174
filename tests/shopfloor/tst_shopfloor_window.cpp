#include <QtTest>

#include "AppInfo.h"
#include "CRegSettings.h"
#include "ConfigSchema.h"
#include "DBAssist.h"
#include "DirectoryTreeModel.h"
#include "FolderReader.h"
#include "TreeRoot.h"
#include "FileGridView.h"
#include "FileListModel.h"
#include "FileNameEdit.h"
#include "JournalFiles.h"
#include "JournalTable.h"
#include "Messages.h"
#include "Platform.h"
#include "RemoteCommandClient.h"
#include "RequestConfirmation.h"
#include "RequestJournal.h"
#include "RequestSafety.h"
#include "ShopFloorLayout.h"
#include "SplitterBar.h"
#include "StationJournal.h"
#include "clsAccessDBConnection.h"
#include "frmKeyboard.h"
#include "frmShopFloor.h"
#include "frmShopFloorButtonBar.h"
#include "tst_dispatch_peers.h"

#include <QCryptographicHash>
#include <QGroupBox>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QToolButton>
#include <QTreeView>
#include <memory>

// The station window driven through its controls, on real folders and a real
// SQLite configuration database, with settings in a temporary folder.

using namespace Qt::StringLiterals;
using ShopFloorLayout::PixelsToTwips;
using ShopFloorLayout::TwipsToPixels;

namespace {

// A machine with its row for a station, by default this computer.
struct Row { int id; QString name; int icon, editMode, cmdType;
             QVariant sendDir, sendExt, recvDir, recvExt; QString station; };

void writeFile(const QString &path, const QByteArray &text = "0123456789")
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
}

QVariant setting(const QString &key) { return CRegSettings().GetUserSetting(u"Defaults"_s, key); }

// Rows: the window's refusals, Edit/View with the editor present or not, stored placement.
struct Refusal { QString setup; bool userMode; int count; QString lastMessage; QString firstPart = {}; };
struct EditView { bool editorExists; int editMode; bool edit, view; bool runnable = true; };
struct Placement { QVariant storedState; bool storedRect, minimiseBeforeClose; int savedState, savedLeft; };
// Go and what the journal keeps of it: action button, file text, peer
// ("socat", "none": a closed port, "" no request), outcome, message id.
struct Journaled { int action; QString file, peer; JournalOutcome outcome; int messageId; bool fullDisk = false; };

} // namespace
Q_DECLARE_METATYPE(Journaled)
Q_DECLARE_METATYPE(Refusal)
Q_DECLARE_METATYPE(EditView)
Q_DECLARE_METATYPE(Placement)

class tst_ShopFloorWindow : public QObject
{
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_dbPath;
    QStringList m_messages;
    std::unique_ptr<frmShopFloor> m_window;
    // The window's controls, found by their names as an operator's script would.
    struct Controls {
        frmShopFloorButtonBar *tbMachines = nullptr;
        frmShopFloorButtonBar *tbAction = nullptr;
        QTreeView *tvDirectory = nullptr;
        FileNameEdit *txtFile = nullptr;
        FileGridView *grdFiles = nullptr;
        QPushButton *cmdGo = nullptr;
        QPushButton *cmdEdit = nullptr;
        QPushButton *cmdView = nullptr;
        QPushButton *cmdKeyboard = nullptr;
        QWidget *picFiles = nullptr;
        QGroupBox *fraAction = nullptr;
        SplitterBar *VSplitter = nullptr;
        QWidget *VSplitterShadow = nullptr;
        RequestConfirmation *lblConfirmation = nullptr;
    } m_c;
    QList<Row> m_standard;
    int m_port = 5001;

    QString folder(const QString &relative)
    {
        const QString path = m_dir->filePath(relative);
        QDir().mkpath(path);
        return QDir::toNativeSeparators(path) + QDir::separator();
    }

    void writeDatabase(const QList<Row> &rows)
    {
        QString error;
        QVERIFY2(CreateDatabaseFile(m_dbPath, &error), qPrintable(error));
        clsAccessDBConnection db;
        db.setDatabase(m_dbPath);
        QVERIFY(db.Connect());
        QVERIFY2(CreateConfigTables(db, &error), qPrintable(error));
        for (const Row &r : rows) {
            QVERIFY2(ExecStatement(db, u"INSERT INTO T_DNC_MACHINES (MACHINE_ID, MACHINE_NUMBER, MACHINE_NAME,"
                                       " IP_ADDRESS, PORT, ICON_INDEX) VALUES (?, ?, ?, '127.0.0.1', ?, ?)"_s,
                                   {r.id, QString::number(r.id), r.name, m_port, r.icon}, &error),
                     qPrintable(error));
            QVERIFY2(ExecStatement(db, u"INSERT INTO T_DNC_MPPC (MACHINE_ID, PC_NAME, EDIT_MODE, CMD_TYPE,"
                                       " SEND_REMOTE_CMD, SEND_EXTENSION, SEND_DIRECTORY, RECV_REMOTE_CMD, RECV_EXTENSION,"
                                       " RECV_DIRECTORY) VALUES (?, ?, ?, ?, 'LOAD', ?, ?, 'SAVE', ?, ?)"_s,
                                   {r.id, r.station.isEmpty() ? GetPCName() : r.station, r.editMode, r.cmdType,
                                    r.sendExt, r.sendDir, r.recvExt, r.recvDir}, &error),
                     qPrintable(error));
        }
        QVERIFY(CRegSettings().SaveUserSetting(u"Settings"_s, u"Database"_s, m_dbPath));
    }

    // Until the folder reader has answered everything the window asked.
    static void settle() { QTRY_COMPARE_WITH_TIMEOUT(FolderReader::shared().jobsInFlight(), 0, 10000); }

    // Form_Load only starts the load; null when it never ended.
    frmShopFloor *load(int timeoutMs = StationStartup::DefaultTimeoutMs)
    {
        m_window = std::make_unique<frmShopFloor>();
        m_window->setLoadTimeout(timeoutMs);
        m_c.tbMachines = m_window->findChild<frmShopFloorButtonBar *>(u"tbMachines"_s);
        m_c.tbAction = m_window->findChild<frmShopFloorButtonBar *>(u"tbAction"_s);
        m_c.tvDirectory = m_window->findChild<QTreeView *>(u"tvDirectory"_s);
        m_c.txtFile = m_window->findChild<FileNameEdit *>(u"txtFile"_s);
        m_c.grdFiles = m_window->findChild<FileGridView *>(u"grdFiles"_s);
        m_c.cmdGo = m_window->findChild<QPushButton *>(u"cmdGo"_s);
        m_c.cmdEdit = m_window->findChild<QPushButton *>(u"cmdEdit"_s);
        m_c.cmdView = m_window->findChild<QPushButton *>(u"cmdView"_s);
        m_c.cmdKeyboard = m_window->findChild<QPushButton *>(u"cmdKeyboard"_s);
        m_c.picFiles = m_window->findChild<QWidget *>(u"picFiles"_s);
        m_c.fraAction = m_window->findChild<QGroupBox *>(u"fraAction"_s);
        m_c.VSplitter = m_window->findChild<SplitterBar *>(u"VSplitter"_s);
        m_c.VSplitterShadow = m_window->findChild<QWidget *>(u"VSplitterShadow"_s);
        m_c.lblConfirmation = m_window->findChild<RequestConfirmation *>(u"lblConfirmation"_s);
        QSignalSpy finished(m_window.get(), &frmShopFloor::loadFinished);
        m_window->Form_Load();
        if (!finished.wait(timeoutMs + 20000))
            return nullptr;
        settle();
        return m_window.get();
    }

    frmShopFloor *open(const QList<Row> &rows)
    {
        writeDatabase(rows);
        if (QTest::currentTestFailed() || !load() || m_window->loadFailed())
            return nullptr;
        m_window->show();
        const bool exposed = QTest::qWaitForWindowExposed(m_window.get());
        settle();
        return exposed ? m_window.get() : nullptr;
    }
    frmShopFloor *open() { return open(m_standard); }

    // The line of the next request that reaches `server`, read to its end.
    QString nextRequest(QTcpServer &server)
    {
        if (!QTest::qWaitFor([&] { return server.hasPendingConnections(); }, 10000))
            return u"(no request)"_s;
        QTcpSocket *peer = server.nextPendingConnection();
        QByteArray received;
        const bool closed = QTest::qWaitFor([&] {
            received += peer->readAll();
            return peer->state() == QAbstractSocket::UnconnectedState;
        }, 10000);
        received += peer->readAll();
        delete peer;
        return closed ? QString::fromUtf8(received) : u"(not closed) "_s + QString::fromUtf8(received);
    }

    // The journal once every line handed over is written.
    QList<JournalEntry> journal()
    {
        settle();
        QList<JournalEntry> entries;
        if (QTest::qWaitFor([&] { return m_window->findChild<StationJournal *>()->journal()->pendingCount() == 0; }, 10000)
            && RequestJournal::waitForWrites(10000))
            ReadJournalFolder(DefaultJournalFolder(), &entries);
        return entries;
    }

    void click(frmShopFloorButtonBar *bar, int index)
    {
        QTest::mouseClick(bar->Button(index), Qt::LeftButton);
        settle();
    }
    void clickNode(const QModelIndex &node)
    {
        QTest::mouseClick(m_c.tvDirectory->viewport(), Qt::LeftButton, {},
                          m_c.tvDirectory->visualRect(node).center());
        settle();
    }
    void key(QWidget *widget, Qt::Key key)
    {
        QTest::keyClick(widget, key);
        settle();
    }

    // One machine and one action (0 Send, 1 Receive) pressed, `file` in txtFile.
    void expectState(int machine, int action, const QString &file)
    {
        settle();
        QCOMPARE(m_window->currentMachine(), machine);
        for (int i = 1; i <= int(m_window->machines().size()); ++i)
            QCOMPARE(m_c.tbMachines->Value(i), i == machine ? 1 : 0);
        QCOMPARE(m_window->currentAction(), action);
        QVERIFY(m_c.tbAction->Value(1 + action) == 1 && m_c.tbAction->Value(2 - action) == 0);
        QCOMPARE(m_c.txtFile->text(), file);
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder(u"home"_s)));
        qputenv("XDG_CONFIG_DIRS", QFile::encodeName(folder(u"etc"_s)));
        qputenv("XDG_DATA_HOME", QFile::encodeName(folder(u"data"_s)));
        gbUserMode = false;
        m_messages.clear();
        SetMessagePresenter([this](const QString &text, int) { m_messages << text; return int(MsgResultOk); });
        m_dbPath = m_dir->filePath(u"config.db"_s);
        m_port = 5001;
        for (const QString &file : {u"send/O1.NC"_s, u"send/o2.nc"_s, u"send/NOTES.TXT"_s,
                                    u"send/PARTS/P9.NC"_s, u"recv/R1.H"_s, u"recv7/R7.MPF"_s})
            writeFile(m_dir->filePath(file));
        const QString send = folder(u"send"_s), recv = folder(u"recv"_s);
        // Lathe sends and receives, Mill only receives, Grinder only sends, 20
        // has a command type of no meaning; 5 belongs to another station.
        m_standard = {
            {7, u"Mill"_s, 7, 0, 1, {}, {}, folder(u"recv7"_s), {}, {}},
            {3, u"Lathe"_s, 3, 0, 2, send, u".NC"_s, recv, u".H"_s, {}},
            {20, u"R&D Odd"_s, 1, 0, 7, send, {}, recv, {}, {}},
            {12, u"Grinder"_s, 99, 0, 0, send, u".TXT"_s, {}, {}, {}},
            {5, u"Elsewhere"_s, 5, 0, 2, send, {}, recv, {}, u"OTHER-STATION"_s},
        };
    }
    void cleanup()
    {
        m_window.reset();
        SetMessagePresenter({});
        m_dir.reset();
    }

    void refusals_data()
    {
        QTest::addColumn<Refusal>("r");
        const QString title = ApplicationTitle();
        QTest::newRow("no database configured") << Refusal{"none", false, 1, GetMessageText(164, title)};
        QTest::newRow("database file missing") << Refusal{"missing", false, 1, GetMessageText(164, title)};
        QTest::newRow("no rows for this computer") << Refusal{"otherStation", false, 1, GetMessageText(168, title)};
        QTest::newRow("user mode names the user")
            << Refusal{"otherStation", true, 1, GetMessageText(198, GetSessionUserName(), title)};
        QTest::newRow("tables missing: error first, then 168") << Refusal{"noTables", false, 2, GetMessageText(168, title)};
        // A database that cannot be opened says why, never with a password.
        QTest::newRow("no database in the file")
            << Refusal{"notes.db", false, 2, GetMessageText(168, title), u"not a database"_s};
        QTest::newRow("access file without its driver")
            << Refusal{"Config.mdb", false, 2, GetMessageText(168, title), u"qspindrel-config import-mdb"_s};
        QTest::newRow("server down")
            << Refusal{"postgresql://dnc:secret@127.0.0.1:%1/config", true, 2,
                       GetMessageText(198, GetSessionUserName(), title), u"dnc:***@127.0.0.1"_s};
        // A server that takes the connection and never answers: the bound ends the start.
        QTest::newRow("server silent")
            << Refusal{"silent:postgresql://dnc:secret@127.0.0.1:%1/config?connect_timeout=60", false, 2,
                       GetMessageText(168, title), u"did not answer within 1.5 seconds"_s};
        QTest::newRow("malformed address")
            << Refusal{"postgresql://dnc:se/cret@host:port/config", false, 2, GetMessageText(168, title), u"***"_s};
    }
    void refusals()
    {
        QFETCH(Refusal, r);
        gbUserMode = r.userMode;
        QTcpServer silent;
        if (r.setup == "missing"_L1) {
            CRegSettings().SaveUserSetting(u"Settings"_s, u"Database"_s, m_dir->filePath(u"gone.db"_s));
        } else if (r.setup == "otherStation"_L1) {
            // Rows for the computer exist, but in user mode only the user's count.
            writeDatabase(r.userMode ? QList<Row>{m_standard.last(), m_standard.first()} : QList<Row>{m_standard.last()});
        } else if (r.setup == "noTables"_L1) {
            QVERIFY(CreateDatabaseFile(m_dbPath));
            CRegSettings().SaveUserSetting(u"Settings"_s, u"Database"_s, m_dbPath);
        } else if (r.setup.contains("postgresql"_L1)) {
            // A port where nothing listens, or one where nobody answers.
            QVERIFY(silent.listen(QHostAddress::LocalHost));
            const quint16 port = silent.serverPort();
            if (!r.setup.startsWith("silent:"_L1))
                silent.close();
            const QString url = r.setup.contains(u"%1"_s) ? r.setup.section(u"silent:"_s, -1).arg(port) : r.setup;
            CRegSettings().SaveUserSetting(u"Settings"_s, u"Database"_s, url);
        } else if (r.setup != "none"_L1) {
            writeFile(m_dir->filePath(r.setup), QByteArray("\0\1\0\0Standard Jet DB G01 X10\n", 28).repeated(50));
            CRegSettings().SaveUserSetting(u"Settings"_s, u"Database"_s, m_dir->filePath(r.setup));
        }
        frmShopFloor *w = load(r.setup.startsWith("silent:"_L1) ? 1500 : StationStartup::DefaultTimeoutMs);
        QVERIFY(w);
        QVERIFY(w->loadFailed());
        QCOMPARE(m_messages.size(), r.count);
        QCOMPARE(m_messages.last(), r.lastMessage);
        QVERIFY2(m_messages.first().contains(r.firstPart), qPrintable(m_messages.first()));
        QVERIFY2(!m_messages.join(u' ').contains(u"secret"_s) && !m_messages.join(u' ').contains(u"cret"_s),
                 qPrintable(m_messages.join(u'|')));
        // What the start routine does next: unload without showing.
        w->close();
        for (QWidget *top : QApplication::topLevelWidgets())
            QVERIFY2(!top->isVisible(), qPrintable(top->objectName()));
        QVERIFY(!setting(u"SFViewState"_s).isValid());
    }

    void machinesAndActions()
    {
        frmShopFloor *w = open();
        QVERIFY(w);
        QCOMPARE(w->machines().size(), 4);
        const QStringList captions{u"3 - Lathe"_s, u"7 - Mill"_s, u"12 - Grinder"_s, u"20 - R&D Odd"_s};
        for (int i = 1; i <= 4; ++i)
            QVERIFY(m_c.tbMachines->Caption(i) == captions[i - 1]
                    && m_c.tbMachines->Button(i)->toolTip() == captions[i - 1]);
        // "&" is shown, not taken for a mnemonic.
        QCOMPARE(m_c.tbMachines->Button(4)->text(), u"20 - R&&D Odd"_s);
        QCOMPARE(w->windowTitle(), ApplicationTitle());

        // Machine 1 with Send, its folder at the root of the tree, expanded.
        expectState(1, 0, u"O1.NC"_s);
        DirectoryTreeModel *tree = w->directoryModel();
        QCOMPARE(tree->key(tree->rootIndex()) + QDir::separator(), folder(u"send"_s));
        QCOMPARE(tree->rowCount(tree->rootIndex()), 1);
        QVERIFY(m_c.tvDirectory->isExpanded(tree->rootIndex()));
        QCOMPARE(w->fileModel()->rowCount(), 2);

        click(m_c.tbAction, 2);
        expectState(1, 1, u"R1.H"_s);
        QCOMPARE(tree->key(tree->rootIndex()) + QDir::separator(), folder(u"recv"_s));
        QCOMPARE(tree->rowCount(tree->rootIndex()), 0);
        QCOMPARE(w->currentDirectory(), folder(u"recv"_s));
        QCOMPARE(w->fileModel()->rowCount(), 1);

        click(m_c.tbMachines, 2); // receive only
        expectState(2, 1, u"R7.MPF"_s);
        QVERIFY(!m_c.tbAction->ButtonEnabled(1));
        click(m_c.tbAction, 1); // disabled: nothing happens
        expectState(2, 1, u"R7.MPF"_s);
        click(m_c.tbMachines, 1); // Send again, although Receive was pressed before
        expectState(1, 0, u"O1.NC"_s);

        // A command type of no meaning presses the button and keeps the rest.
        const QString root = w->actionRoot();
        click(m_c.tbMachines, 4);
        expectState(4, 0, u"O1.NC"_s);
        QCOMPARE(w->actionRoot(), root);
        QVERIFY(m_c.tbAction->ButtonEnabled(2));

        click(m_c.tbMachines, 1);
        click(m_c.tbAction, 2);
        click(m_c.tbMachines, 3); // send only
        expectState(3, 0, u"NOTES.TXT"_s);
        QVERIFY(!m_c.tbAction->ButtonEnabled(2));
        QVERIFY(m_messages.isEmpty());

    }

    // Every machine one tap away: the bar wraps, and the panels start below
    // its last row. The action bar sits at its fixed place and size.
    void manyMachinesWrap()
    {
        QList<Row> rows;
        for (int id = 1; id <= 20; ++id)
            rows << Row{id, u"Machining Centre %1"_s.arg(id), id, 0, 0, folder(u"send"_s), u".NC"_s, {}, {}, {}};
        writeDatabase(rows);
        frmShopFloor *w = load();
        QVERIFY(w);
        QVERIFY(!w->loadFailed());
        w->setWindowState(Qt::WindowNoState);
        w->resize(1280, 800);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->DoResize();
        const QRect bar = m_c.tbMachines->rect();
        QRect last;
        for (int i = 1; i <= 20; ++i) {
            QToolButton *b = m_c.tbMachines->Button(i);
            QVERIFY(b->isVisible());
            QVERIFY2(bar.contains(b->geometry()), qPrintable(QString::number(i)));
            QVERIFY(!b->geometry().intersects(last));
            QVERIFY(b->width() >= b->sizeHint().width());
            last = b->geometry();
        }
        QVERIFY(m_c.tbMachines->Button(20)->y() > m_c.tbMachines->Button(1)->y());
        QVERIFY(m_c.picFiles->y() >= m_c.tbMachines->geometry().bottom());

        const double dpi = w->logicalDpiX();
        QCOMPARE(m_c.tbAction->geometry(), TwipsToPixels(ShopFloorLayout::ActionToolbarRect, dpi));
        QCOMPARE(m_c.fraAction->width(), TwipsToPixels(QRect(0, 0, ShopFloorLayout::ActionFrameWidth, 1), dpi).width());
    }

    void treeDrivesFileList()
    {
        writeFile(folder(u"send/PARTS/OLD"_s) + u"X.NC"_s);
        frmShopFloor *w = open();
        QVERIFY(w);
        DirectoryTreeModel *tree = w->directoryModel();
        m_c.tvDirectory->setFocus();
        key(m_c.tvDirectory, Qt::Key_Down);
        QCOMPARE(w->currentDirectory(), folder(u"send/PARTS"_s));
        QCOMPARE(m_c.txtFile->text(), u"P9.NC"_s);
        // A click on the pressed machine changes nothing.
        click(m_c.tbMachines, 1);
        expectState(1, 0, u"P9.NC"_s);
        QCOMPARE(w->currentDirectory(), folder(u"send/PARTS"_s));

        // Opening reads the folder afresh; closing forgets what was below.
        const QModelIndex parts = tree->index(0, 0, tree->rootIndex());
        QVERIFY(tree->rowCount(parts) == 0 && tree->hasChildren(parts));
        m_c.tvDirectory->setFocus();
        key(m_c.tvDirectory, Qt::Key_Right);
        QCOMPARE(tree->index(0, 0, parts).data().toString(), u"OLD"_s);
        key(m_c.tvDirectory, Qt::Key_Left);
        QVERIFY(tree->rowCount(parts) == 0 && tree->hasChildren(parts));

        // F5 in the file name reads the tree again.
        folder(u"send/NEW"_s);
        m_c.txtFile->setFocus();
        key(m_c.txtFile, Qt::Key_F5);
        QCOMPARE(tree->rowCount(tree->rootIndex()), 2);

        // A clicked folder that vanished starts the tree again at the root.
        const QModelIndex gone = tree->index(1, 0, tree->rootIndex());
        QCOMPARE(gone.data().toString(), u"PARTS"_s);
        QVERIFY(QDir(folder(u"send/PARTS"_s)).removeRecursively());
        clickNode(gone);
        QCOMPARE(tree->rowCount(tree->rootIndex()), 1);
        QCOMPARE(w->currentDirectory(), folder(u"send"_s));
        QCOMPARE(m_c.txtFile->text(), u"O1.NC"_s);
    }

    // The highlighted folder, CurrentDirectory and the file list agree through
    // collapse and expand, also with a grandchild chosen.
    void treeFollowsCollapse()
    {
        for (const QString &file : {u"send/Alpha/A1/x.NC"_s, u"send/Alpha/a2/y.NC"_s, u"send/Alpha/a2/deep/z.NC"_s})
            writeFile(m_dir->filePath(file));
        frmShopFloor *w = open();
        QVERIFY(w);
        DirectoryTreeModel *tree = w->directoryModel();
        QTreeView *view = m_c.tvDirectory;
        const QModelIndex alpha = tree->index(0, 0, tree->rootIndex());
        const auto agree = [&](const QString &relative, const QString &file) {
            QCOMPARE(tree->key(view->currentIndex()) + QDir::separator(), folder(relative));
            QCOMPARE(view->selectionModel()->selectedIndexes(), QModelIndexList{view->currentIndex()});
            QCOMPARE(w->currentDirectory(), folder(relative));
            QCOMPARE(m_c.txtFile->text(), file);
        };
        view->expand(alpha);
        settle();
        clickNode(tree->index(1, 0, alpha));
        agree(u"send/Alpha/a2"_s, u"y.NC"_s);
        view->collapse(alpha);
        settle();
        agree(u"send/Alpha"_s, QString());
        view->expand(alpha);
        settle();
        agree(u"send/Alpha"_s, QString());

        const QModelIndex a2 = tree->index(1, 0, alpha);
        view->expand(a2);
        settle();
        clickNode(tree->index(0, 0, a2));
        agree(u"send/Alpha/a2/deep"_s, u"z.NC"_s);
        view->collapse(alpha);
        settle();
        agree(u"send/Alpha"_s, QString());
        view->setFocus();
        key(view, Qt::Key_Down);
        agree(u"send/PARTS"_s, u"P9.NC"_s);
    }

    void activationReportsMissingRoot_data()
    {
        QTest::addColumn<QString>("directory");
        QTest::addColumn<QString>("shown");
        QTest::newRow("missing folder") << u"nowhere/"_s << QString();
        // Nothing configured: not the file-system root, and never a bare "%1".
        QTest::newRow("empty directory") << QString() << u"\"\""_s;
        // Relative to the working folder, where "send" exists: not meant.
        QTest::newRow("relative folder") << u"=send/"_s << u"send/"_s;
    }
    void activationReportsMissingRoot()
    {
        QFETCH(QString, directory);
        QFETCH(QString, shown);
        const QString working = QDir::currentPath();
        const auto restore = qScopeGuard([&] { QDir::setCurrent(working); });
        if (directory.startsWith(u'='))
            QDir::setCurrent(m_dir->path()), directory.remove(0, 1);
        else if (!directory.isEmpty())
            shown = directory = m_dir->filePath(directory);
        QList<Row> rows = m_standard;
        rows[1].sendDir = directory;
        writeDatabase(rows);
        frmShopFloor *w = load();
        QVERIFY(w);
        QVERIFY(!w->loadFailed());
        QVERIFY(m_messages.isEmpty()); // not while loading
        w->show();
        QApplication::setActiveWindow(w);
        const QString expected = GetMessageText(181, shown, ApplicationTitle());
        QTRY_COMPARE(m_messages, QStringList{expected});
        settle();
        QCOMPARE(w->directoryModel()->rowCount(), 0);
        QCOMPARE(w->fileModel()->rowCount(), 0);
        QVERIFY(m_c.txtFile->text().isEmpty());
        key(m_c.tvDirectory, Qt::Key_F5);
        click(m_c.tbAction, 2);
        click(m_c.tbAction, 1);
        QCOMPARE(m_messages, QStringList(3, expected));
        // The receive folder was shown in between; a name typed now is not sent there.
        QVERIFY(w->currentDirectory().isEmpty());
        m_c.txtFile->setText(u"R1.H"_s);
        QTest::mouseClick(m_c.cmdGo, Qt::LeftButton);
        QCOMPARE(m_messages.size(), 4);
        QCOMPARE(m_messages.last(), NoActionFolderErrorText(TreeRootKey(w->actionRoot())));
    }

    void editView_data()
    {
        QTest::addColumn<EditView>("e");
        QTest::newRow("edit") << EditView{true, 2, true, false};
        QTest::newRow("view only") << EditView{true, 1, false, true};
        QTest::newRow("none") << EditView{true, 0, false, false};
        QTest::newRow("editor file gone") << EditView{false, 2, false, false};
        QTest::newRow("editor cannot start") << EditView{true, 2, true, false, false};
    }
    void editView()
    {
        QFETCH(EditView, e);
        const auto [exists, editMode, edit, view, runnable] = e;
        // A stand-in editor that records its working folder and arguments.
        const QString out = m_dir->filePath(u"editor.out"_s), editor = m_dir->filePath(u"editor.sh"_s);
        if (exists) {
            writeFile(editor, uR"(#!/bin/sh
{ pwd; for a in "$@"; do echo "$a"; done; } > '%1.tmp'
mv '%1.tmp' '%1'
)"_s.arg(out).toUtf8());
            QVERIFY(!runnable || QFile::setPermissions(editor, QFile::permissions(editor) | QFileDevice::ExeOwner));
        }
        QVERIFY(CRegSettings().SaveMachineSetting(QString(), u"Current Path"_s, editor));
        QList<Row> rows = m_standard;
        rows[1].editMode = editMode;
        frmShopFloor *w = open(rows);
        QVERIFY(w);
        QCOMPARE(m_c.cmdEdit->isVisible(), edit);
        QCOMPARE(m_c.cmdView->isVisible(), view);
        // The row is laid out again: Go follows the middle button, or the keyboard.
        QPushButton *middle = edit ? m_c.cmdEdit : view ? m_c.cmdView : nullptr;
        const int beforeGo = (middle ? middle : m_c.cmdKeyboard)->geometry().right();
        QVERIFY(m_c.cmdGo->x() > beforeGo && m_c.cmdGo->x() - beforeGo < m_c.cmdGo->width());
        if (!middle)
            return;

        // The file of the folder chosen in the tree, started in that folder.
        clickNode(w->directoryModel()->index(0, 0, w->directoryModel()->rootIndex()));
        QCOMPARE(m_c.txtFile->text(), u"P9.NC"_s);
        QTest::mouseClick(middle, Qt::LeftButton);
        settle();
        if (!runnable) {
            const QList<JournalEntry> entries = journal();
            QVERIFY(entries.size() == 1 && entries[0].outcome == JournalOutcome::EditorFailed);
            QVERIFY(m_messages.isEmpty());
            return;
        }
        QTRY_VERIFY(QFile::exists(out));
        QFile f(out);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString parts = folder(u"send/PARTS"_s);
        QStringList expected{QDir(parts).canonicalPath(), parts + u"P9.NC"_s};
        if (view)
            expected << u"-o"_s;
        QCOMPARE(QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts), expected);
        QVERIFY(m_messages.isEmpty());
        const QList<JournalEntry> entries = journal();
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries[0].action, view ? JournalAction::View : JournalAction::Edit);
        QCOMPARE(entries[0].outcome, JournalOutcome::EditorStarted);
        QCOMPARE(entries[0].path, parts + u"P9.NC"_s);
    }

    void splitter_data()
    {
        QTest::addColumn<int>("target"); // twips inside picFiles; 0: a click without moving
        QTest::addColumn<int>("stored"); // -1: nothing
        QTest::newRow("free, kept on resize") << 4000 << 4000;
        QTest::newRow("beyond 6000") << 9000 << 6000;
        QTest::newRow("below 3000") << 400 << 3000;
        QTest::newRow("click without moving") << 0 << -1;
    }
    void splitter()
    {
        QFETCH(int, target);
        QFETCH(int, stored);
        writeDatabase(m_standard);
        frmShopFloor *w = load();
        QVERIFY(w);
        w->setWindowState(Qt::WindowNoState);
        w->resize(760, 520);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        SplitterBar *bar = m_c.VSplitter;
        QWidget *shadow = m_c.VSplitterShadow;
        const double dpi = w->logicalDpiX();
        const auto treeWidth = [&](int x) { return TwipsToPixels(x, dpi) - TwipsToPixels(50, dpi); };
        const auto at = [&](int x) { return QPoint(TwipsToPixels(x, dpi) - bar->x(), bar->height() / 2); };
        QCOMPARE(bar->x(), TwipsToPixels(4510, dpi));

        // The shadow shows above tree and grid while the bar is held.
        QTest::mousePress(bar, Qt::LeftButton, {}, at(4530));
        QVERIFY(shadow->isVisible());
        QCOMPARE(m_c.picFiles->children().last(), shadow);
        if (target) {
            QTest::mouseMove(bar, at(target));
            QVERIFY(qAbs(PixelsToTwips(shadow->x(), dpi) - stored) <= 1440 / dpi + 1);
        }
        QTest::mouseRelease(bar, Qt::LeftButton, {}, at(target ? target : 4530));
        QVERIFY(!shadow->isVisible());
        const QVariant value = CRegSettings().GetUserSetting(u"Settings"_s, u"SFWizardVSplitter"_s);
        if (stored < 0) {
            QVERIFY(!value.isValid());
            QCOMPARE(bar->x(), TwipsToPixels(4510, dpi));
            return;
        }
        // Exact where clamped, else within a pixel.
        QVERIFY2(qAbs(value.toInt() - stored) <= (stored == target ? 1440 / dpi + 1 : 0), qPrintable(value.toString()));
        w->resize(700, 500);
        QCOMPARE(m_c.tvDirectory->width(), treeWidth(value.toInt()));
    }

    void placement_data()
    {
        QTest::addColumn<Placement>("p");
        QTest::newRow("first start opens maximised") << Placement{QVariant(), false, false, 2, -1};
        QTest::newRow("normal without values uses defaults") << Placement{0, false, false, 0, 1000};
        QTest::newRow("normal from stored values") << Placement{0, true, false, 0, 1500};
        QTest::newRow("maximised keeps stored normal values") << Placement{2, true, false, 2, 1500};
        QTest::newRow("minimised saves nothing") << Placement{0, true, true, 0, 1500};
    }
    void placement()
    {
        QFETCH(Placement, p);
        const auto [storedState, storedRect, minimiseBeforeClose, savedState, savedLeft] = p;
        CRegSettings reg;
        if (storedState.isValid())
            reg.SaveUserSetting(u"Defaults"_s, u"SFViewState"_s, storedState);
        for (const auto &[key, twips] : {std::pair{"SFViewLeft", 1500}, {"SFViewTop", 1200},
                                         {"SFViewWidth", 10500}, {"SFViewHeight", 6000}})
            if (storedRect)
                reg.SaveUserSetting(u"Defaults"_s, QLatin1String(key), twips);
        frmShopFloor *w = open();
        QVERIFY(w);
        const double dpi = w->logicalDpiX();
        const bool normal = storedState == QVariant(0);
        QCOMPARE(w->isMaximized(), !normal);
        if (normal) {
            QCOMPARE(w->frameGeometry().left(), qRound((storedRect ? 1500 : 1000) * dpi / 1440));
            // The default 7850 twips is narrower than the window's minimum.
            QCOMPARE(w->frameGeometry().width(), qRound((storedRect ? 10500 : 10000) * dpi / 1440));
        }
        if (minimiseBeforeClose) {
            w->showMinimized();
            QTRY_VERIFY(w->isMinimized());
        }
        w->close();
        QCOMPARE(setting(u"SFViewState"_s).toInt(), savedState);
        const QVariant left = setting(u"SFViewLeft"_s);
        if (savedLeft < 0)
            QVERIFY(!left.isValid());
        else
            QVERIFY2(qAbs(left.toInt() - savedLeft) <= 15, qPrintable(left.toString()));
    }

    void journalAndConfirmation_data()
    {
        QTest::addColumn<Journaled>("c");
        QTest::newRow("send") << Journaled{1, u"O1"_s, u"socat"_s, JournalOutcome::Sent, 0};
        QTest::newRow("receive") << Journaled{2, u"R2"_s, u"socat"_s, JournalOutcome::Sent, 0};
        QTest::newRow("refused port") << Journaled{1, u"O1"_s, u"none"_s, JournalOutcome::NotConnected, 180};
        QTest::newRow("missing file") << Journaled{1, u"NOPE"_s, u""_s, JournalOutcome::Refused, 171};
        QTest::newRow("journal disk full") << Journaled{1, u"O1"_s, u"socat"_s, JournalOutcome::Sent, 0, true};
    }
    void journalAndConfirmation()
    {
        QFETCH(Journaled, c);
        SocatSink sink;
        QVERIFY(c.peer != "socat"_L1 || sink.start());
        m_port = c.peer == "socat"_L1 ? sink.port() : FreeLoopbackPort();
        const QString disk = DefaultJournalFolder();
        QVERIFY(QDir().mkpath(disk));
        if (c.fullDisk) {
            // What the journal keeps of a full disk is its writer's test; here Go must not suffer.
            QString why;
            if (!MountSmallDisk(disk, 64, &why))
                QSKIP(qPrintable(u"Full disk not tried: "_s + why));
            QFile filler(QDir(disk).filePath(u"filler"_s));
            QVERIFY(filler.open(QIODevice::WriteOnly));
            while (filler.write(QByteArray(512, 'x')) == 512 && filler.flush()) {
            }
        }
        const auto unmount = qScopeGuard([&] { if (c.fullDisk) UnmountSmallDisk(disk); });
        frmShopFloor *w = open();
        QVERIFY(w);
        click(m_c.tbAction, c.action);
        m_c.txtFile->setText(c.file);
        QList<QPair<QWidget *, QRect>> layout;
        for (QWidget *child : w->centralWidget()->findChildren<QWidget *>())
            layout.append({child, child->geometry()});
        m_c.lblConfirmation->setShowTime(c.action == 1 ? 400 : 60000);
        QTest::mouseClick(m_c.cmdGo, Qt::LeftButton);
        settle();
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->findChild<RemoteCommandClient *>()->isBusy(), 15000);

        const bool send = c.action == 1;
        const QString command = send ? u"LOAD"_s : u"SAVE"_s;
        const QString path = folder(send ? u"send"_s : u"recv"_s) + c.file + (send ? u".NC"_s : u".H"_s);
        if (c.peer == "socat"_L1)
            QCOMPARE(sink.received(), (command + u' ' + path).toUtf8());
        const QList<JournalEntry> entries = journal();
        if (c.fullDisk) {
            QVERIFY(entries.isEmpty());
        } else {
            QCOMPARE(entries.size(), 1);
            const JournalEntry &e = entries[0];
            const QString reason = c.messageId == 171 ? GetMessageText(171, path)
                                   : c.messageId == 180
                                       ? GetMessageText(180, ApplicationTitle(), u"127.0.0.1"_s, QString::number(m_port))
                                       : QString();
            QCOMPARE(QStringList({e.station, e.userMode ? u"user"_s : u"station"_s, e.login,
                                  QString::number(e.machineId), e.machineNumber, e.machineName, e.address,
                                  QString::number(e.port), JournalActionName(e.action), e.command, e.path,
                                  JournalOutcomeName(e.outcome), QString::number(e.messageId), e.reason}),
                     QStringList({GetPCName(), u"station"_s, GetSessionUserName(), u"3"_s, u"3"_s, u"Lathe"_s,
                                  u"127.0.0.1"_s, QString::number(m_port), send ? u"send"_s : u"receive"_s, command,
                                  path, JournalOutcomeName(c.outcome), QString::number(c.messageId), reason}));
            QVERIFY(qAbs(e.time.secsTo(QDateTime::currentDateTimeUtc())) < 60);
            // The fingerprint of every send that was made, taken from the file.
            const bool fingerprinted = send && c.outcome != JournalOutcome::Refused;
            QCOMPARE(e.sha256.toLatin1(),
                     fingerprinted ? QCryptographicHash::hash("0123456789", QCryptographicHash::Sha256).toHex()
                                   : QByteArray());
            QCOMPARE(e.size.value_or(-1), fingerprinted ? 10 : -1);
        }

        // Only a request that left is confirmed, inside the window, and
        // nothing of the window moves for it.
        const bool sent = c.outcome == JournalOutcome::Sent;
        QCOMPARE(m_messages.size(), c.messageId ? 1 : 0);
        QTRY_COMPARE(m_c.lblConfirmation->isVisible(), sent);
        for (const auto &[widget, rect] : std::as_const(layout))
            QVERIFY2(widget == m_c.lblConfirmation || widget->geometry() == rect, qPrintable(widget->objectName()));
        if (!sent)
            return;
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        const QString text = m_c.lblConfirmation->text();
        QVERIFY2(text.startsWith(u"%1 %2%3 sent to 3 at "_s.arg(command, c.file, send ? u".NC"_s : u".H"_s)), qPrintable(text));
        QVERIFY(m_c.grdFiles->geometry().contains(m_c.lblConfirmation->geometry()));
        if (send) {
            QTRY_VERIFY(!m_c.lblConfirmation->isVisible());  // gone by itself
        } else {
            QTest::qWait(500);
            QVERIFY(m_c.lblConfirmation->isVisible());
            QTest::keyClick(m_c.tvDirectory, Qt::Key_Down);  // or at the next action
            QVERIFY(!m_c.lblConfirmation->isVisible());
        }
    }

    void fileNameGoAndKeyboard()
    {
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        m_port = server.serverPort();
        frmShopFloor *w = open();
        QVERIFY(w);
        // A tap that brings the focus selects the whole name; the next places the cursor.
        const QPoint inName(5, m_c.txtFile->height() / 2);
        m_c.tvDirectory->setFocus();
        QTest::mouseClick(m_c.txtFile, Qt::LeftButton, {}, inName);
        QTRY_COMPARE(m_c.txtFile->selectedText(), u"O1.NC"_s);
        QTest::mouseClick(m_c.txtFile, Qt::LeftButton, {}, inName);
        QVERIFY(m_c.txtFile->selectedText().isEmpty());

        m_c.txtFile->clear();
        QTest::mouseClick(m_c.cmdGo, Qt::LeftButton);
        QCOMPARE(m_messages, QStringList{GetMessageText(177)});
        QVERIFY(m_c.txtFile->hasFocus());

        // A typed name without extension gets the list's first one. Enter is
        // Go wherever the focus is but on another button; once per press.
        const QString o1 = u"LOAD "_s + folder(u"send"_s) + u"O1.NC"_s;
        QTest::keyClicks(m_c.txtFile, u"O1"_s);
        QTest::mouseClick(m_c.cmdGo, Qt::LeftButton);
        QCOMPARE(nextRequest(server), o1);
        QTest::keyClick(m_c.txtFile, Qt::Key_Return);
        QCOMPARE(nextRequest(server), o1);
        m_c.tvDirectory->setFocus();
        QTest::keyClick(m_c.tvDirectory, Qt::Key_Return);
        QCOMPARE(nextRequest(server), o1);
        m_c.grdFiles->setFocus();
        QTest::keyClick(m_c.grdFiles, Qt::Key_Down);
        QTest::keyClick(m_c.grdFiles, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(nextRequest(server), u"LOAD "_s + folder(u"send"_s) + u"o2.nc"_s);
        QVERIFY(!server.hasPendingConnections());
        QCOMPARE(m_messages.size(), 1);

        // "12" typed on the keys, then Cancel keeps the name and OK takes the entry.
        const QString typed = m_c.txtFile->text();
        for (const QString &finish : {u"cmdCancel"_s, u"cmdOK"_s}) {
            int helpContext = 0;
            QPoint offset;
            QTimer::singleShot(0, this, [&] {
                auto *kb = qobject_cast<frmKeyboard *>(QApplication::activeModalWidget());
                QVERIFY(kb);
                helpContext = kb->HelpContextID;
                offset = kb->frameGeometry().center() - w->frameGeometry().center();
                for (const QString &text : {u"1"_s, u"2"_s, finish})
                    for (QPushButton *key : kb->findChildren<QPushButton *>())
                        if (key->text() == text || key->objectName() == text)
                            QTest::mouseClick(key, Qt::LeftButton);
                if (kb->isVisible())
                    kb->reject();
            });
            QTest::mouseClick(m_c.cmdKeyboard, Qt::LeftButton);
            QCOMPARE(helpContext, 500);
            QVERIFY2(offset.manhattanLength() <= 2, qPrintable(u"%1,%2"_s.arg(offset.x()).arg(offset.y())));
            QCOMPARE(m_c.txtFile->text(), finish == "cmdOK"_L1 ? u"12"_s : typed);
        }
    }
};

QTEST_MAIN(tst_ShopFloorWindow)
#include "tst_shopfloor_window.moc"
