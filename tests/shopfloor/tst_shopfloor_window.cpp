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
#include "Messages.h"
#include "Platform.h"
#include "RemoteCommandClient.h"
#include "RequestConfirmation.h"
#include "RequestJournal.h"
#include "RequestSafety.h"
#include "StationJournal.h"
#include "clsAccessDBConnection.h"
#include "frmKeyboard.h"
#include "frmShopFloor.h"
#include "frmShopFloorButtonBar.h"
#include "tst_dispatch_peers.h"

#include <QOperatingSystemVersion>
#include <QPushButton>
#include <QSqlDatabase>
#include <QTcpServer>
#include <QToolButton>
#include <QTreeView>

// The station window driven through its controls, on real folders and a real
// SQLite configuration database, with settings in a temporary folder.

using namespace Qt::StringLiterals;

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

// Rows: the window's refusals, Edit/View with the editor present or not.
struct Refusal { QString setup; bool userMode; int count; QString lastMessage; QString firstPart = {}; };
struct EditView { bool editorExists; int editMode; bool edit, view; bool runnable = true; };
// Go and what the journal keeps of it: action button, file text, peer
// ("socat", "none": a closed port, "" no request), outcome, message id.
struct Journaled { int action; QString file, peer; JournalOutcome outcome; int messageId; bool fullDisk = false; };

} // namespace
Q_DECLARE_METATYPE(Journaled)
Q_DECLARE_METATYPE(Refusal)
Q_DECLARE_METATYPE(EditView)

class tst_ShopFloorWindow : public QObject
{
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_dbPath;
    QStringList m_messages;
    int m_answer = MsgResultOk; // to Yes/No questions
    std::unique_ptr<frmShopFloor> m_window;
    // The window's controls, found by their names as an operator's script would.
    struct Controls {
        QWidget *w;
        template <class T> T *find(const char *name) const { return w->findChild<T *>(QLatin1String(name)); }
        frmShopFloorButtonBar *tbMachines = find<frmShopFloorButtonBar>("tbMachines");
        frmShopFloorButtonBar *tbAction = find<frmShopFloorButtonBar>("tbAction");
        QTreeView *tvDirectory = find<QTreeView>("tvDirectory");
        FileNameEdit *txtFile = find<FileNameEdit>("txtFile");
        FileGridView *grdFiles = find<FileGridView>("grdFiles");
        QPushButton *cmdGo = find<QPushButton>("cmdGo");
        QPushButton *cmdEdit = find<QPushButton>("cmdEdit");
        QPushButton *cmdView = find<QPushButton>("cmdView");
        QPushButton *cmdKeyboard = find<QPushButton>("cmdKeyboard");
        RequestConfirmation *lblConfirmation = find<RequestConfirmation>("lblConfirmation");
    };
    std::optional<Controls> m_c;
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
        m_c.emplace(Controls{m_window.get()});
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
        QTest::mouseClick(m_c->tvDirectory->viewport(), Qt::LeftButton, {},
                          m_c->tvDirectory->visualRect(node).center());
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
            QCOMPARE(m_c->tbMachines->Value(i), i == machine ? 1 : 0);
        QCOMPARE(m_window->currentAction(), action);
        QVERIFY(m_c->tbAction->Value(1 + action) == 1 && m_c->tbAction->Value(2 - action) == 0);
        QCOMPARE(m_c->txtFile->text(), file);
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder(u"home"_s)));
        qputenv("XDG_CONFIG_DIRS", QFile::encodeName(folder(u"etc"_s)));
        qputenv("XDG_DATA_HOME", QFile::encodeName(folder(u"data"_s)));
        // Where the journal cannot be moved (Windows) it is this user's own: never one that was there before.
        QVERIFY2(!QFileInfo::exists(DefaultJournalFolder()), qPrintable(DefaultJournalFolder()));
        gbUserMode = false;
        m_messages.clear();
        m_answer = MsgResultOk;
        SetMessagePresenter([this](const QString &text, int style) {
            m_messages << text;
            return style == MsgYesNo ? m_answer : int(MsgResultOk);
        });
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
        RequestJournal::waitForWrites(10000);
        QDir(DefaultJournalFolder()).removeRecursively();
        m_dir.reset();
    }

    void refusals_data()
    {
        QTest::addColumn<Refusal>("r");
        const QString title = ApplicationTitle();
        QTest::newRow("database file missing") << Refusal{"missing", false, 1, GetMessageText(164, title)};
        QTest::newRow("rows for other stations only") << Refusal{"otherStation", false, 1, GetMessageText(168, title)};
        // A database that cannot be opened says why, never with a password.
        QTest::newRow("no database in the file")
            << Refusal{"notes.db", false, 2, GetMessageText(168, title), u"not a database"_s};
        // Windows names the drivers it tried; elsewhere there is none, and the import is the way.
        const bool windows = QOperatingSystemVersion::currentType() == QOperatingSystemVersion::Windows;
        QTest::newRow("access file without its driver")
            << Refusal{"Config.mdb", false, 2, GetMessageText(168, title),
                       windows ? u"\"Microsoft Access Driver (*.mdb)\""_s : u"qspindrel-config import-mdb"_s};
        QTest::newRow("server down")
            << Refusal{"postgresql://dnc:secret@127.0.0.1:%1/config", true, 2,
                       GetMessageText(198, GetSessionUserName(), title), u"dnc:***@127.0.0.1"_s};
        // A server that takes the connection and never answers: the bound ends the start.
        QTest::newRow("server silent")
            << Refusal{"silent:postgresql://dnc:secret@127.0.0.1:%1/config?connect_timeout=60", false, 2,
                       GetMessageText(168, title), u"did not answer within 1.5 seconds"_s};
    }
    void refusals()
    {
        QFETCH(Refusal, r);
        if (r.setup.contains("postgresql"_L1) && !QSqlDatabase::isDriverAvailable(u"QPSQL"_s))
            QSKIP("no PostgreSQL client here");
        gbUserMode = r.userMode;
        QTcpServer silent;
        if (r.setup == "missing"_L1) {
            CRegSettings().SaveUserSetting(u"Settings"_s, u"Database"_s, m_dir->filePath(u"gone.db"_s));
        } else if (r.setup == "otherStation"_L1) {
            writeDatabase({m_standard.last()});
        } else if (r.setup.contains("postgresql"_L1)) {
            // A port where nothing listens, or one where nobody answers.
            QVERIFY(silent.listen(QHostAddress::LocalHost));
            const quint16 port = silent.serverPort();
            if (!r.setup.startsWith("silent:"_L1))
                silent.close();
            const QString url = r.setup.contains(u"%1"_s) ? r.setup.section(u"silent:"_s, -1).arg(port) : r.setup;
            CRegSettings().SaveUserSetting(u"Settings"_s, u"Database"_s, url);
        } else {
            writeFile(m_dir->filePath(r.setup), QByteArray("\0\1\0\0Standard Jet DB G01 X10\n", 28).repeated(50));
            CRegSettings().SaveUserSetting(u"Settings"_s, u"Database"_s, m_dir->filePath(r.setup));
        }
        frmShopFloor *w = load(r.setup.startsWith("silent:"_L1) ? 1500 : StationStartup::DefaultTimeoutMs);
        QVERIFY(w);
        QVERIFY(w->loadFailed());
        QCOMPARE(m_messages.size(), r.count);
        QCOMPARE(m_messages.last(), r.lastMessage);
        QVERIFY2(m_messages.first().contains(r.firstPart), qPrintable(m_messages.first()));
        QVERIFY2(!m_messages.join(u' ').contains(u"cret"_s), qPrintable(m_messages.join(u'|')));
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
            QCOMPARE(m_c->tbMachines->Caption(i), captions[i - 1]);
        // "&" is shown, not taken for a mnemonic.
        QCOMPARE(m_c->tbMachines->Button(4)->text(), u"20 - R&&D Odd"_s);

        // Machine 1 with Send, its folder at the root of the tree, expanded.
        expectState(1, 0, u"O1.NC"_s);
        DirectoryTreeModel *tree = w->directoryModel();
        QCOMPARE(tree->key(tree->rootIndex()) + QDir::separator(), folder(u"send"_s));
        QVERIFY(m_c->tvDirectory->isExpanded(tree->rootIndex()));

        click(m_c->tbAction, 2);
        expectState(1, 1, u"R1.H"_s);
        QCOMPARE(tree->key(tree->rootIndex()) + QDir::separator(), folder(u"recv"_s));

        click(m_c->tbMachines, 2); // receive only
        expectState(2, 1, u"R7.MPF"_s);
        QVERIFY(!m_c->tbAction->ButtonEnabled(1));
        click(m_c->tbAction, 1); // disabled: nothing happens
        expectState(2, 1, u"R7.MPF"_s);
        click(m_c->tbMachines, 1); // Send again, although Receive was pressed before
        expectState(1, 0, u"O1.NC"_s);

        // A command type of no meaning presses the button and keeps the rest.
        const QString root = w->actionRoot();
        click(m_c->tbMachines, 4);
        expectState(4, 0, u"O1.NC"_s);
        QCOMPARE(w->actionRoot(), root);
        QVERIFY(m_c->tbAction->ButtonEnabled(2));
        QVERIFY(m_messages.isEmpty());

        // A first start opens maximised and keeps no normal placement it never had.
        QVERIFY(w->isMaximized());
        w->close();
        QCOMPARE(setting(u"SFViewState"_s).toInt(), 2);
        QVERIFY(!setting(u"SFViewLeft"_s).isValid());
    }

    void treeDrivesFileList()
    {
        writeFile(folder(u"send/PARTS/OLD/DEEP"_s) + u"X.NC"_s);
        folder(u"send/PARTS/A"_s);
        frmShopFloor *w = open();
        QVERIFY(w);
        DirectoryTreeModel *tree = w->directoryModel();
        m_c->tvDirectory->setFocus();
        key(m_c->tvDirectory, Qt::Key_Down);
        QCOMPARE(w->currentDirectory(), folder(u"send/PARTS"_s));
        QCOMPARE(m_c->txtFile->text(), u"P9.NC"_s);

        // Opening reads the folder afresh; closing forgets what was below, and a
        // folder chosen further down hands the choice, the list and the name to
        // the closed one, not to a neighbour.
        const QModelIndex parts = tree->index(0, 0, tree->rootIndex());
        QVERIFY(tree->rowCount(parts) == 0 && tree->hasChildren(parts));
        m_c->tvDirectory->setFocus();
        key(m_c->tvDirectory, Qt::Key_Right);
        m_c->tvDirectory->expand(tree->index(1, 0, parts));
        settle();
        clickNode(tree->index(0, 0, tree->index(1, 0, parts)));
        QCOMPARE(w->currentDirectory(), folder(u"send/PARTS/OLD/DEEP"_s));
        QCOMPARE(m_c->txtFile->text(), u"X.NC"_s);
        m_c->tvDirectory->collapse(parts);
        settle();
        QVERIFY(tree->rowCount(parts) == 0 && tree->hasChildren(parts));
        QCOMPARE(m_c->tvDirectory->selectionModel()->selectedIndexes(), QModelIndexList{parts});
        QCOMPARE(w->currentDirectory(), folder(u"send/PARTS"_s));
        QCOMPARE(m_c->txtFile->text(), u"P9.NC"_s);

        // F5 in the file name reads the tree again.
        folder(u"send/NEW"_s);
        m_c->txtFile->setFocus();
        key(m_c->txtFile, Qt::Key_F5);
        QCOMPARE(tree->rowCount(tree->rootIndex()), 2);

        // A clicked folder that vanished starts the tree again at the root.
        const QModelIndex gone = tree->index(1, 0, tree->rootIndex());
        QVERIFY(QDir(folder(u"send/PARTS"_s)).removeRecursively());
        clickNode(gone);
        QCOMPARE(tree->rowCount(tree->rootIndex()), 1);
        QCOMPARE(w->currentDirectory(), folder(u"send"_s));
        QCOMPARE(m_c->txtFile->text(), u"O1.NC"_s);
    }

    // Nothing configured: not the file-system root, and never a bare "%1".
    void activationReportsMissingRoot()
    {
        QList<Row> rows = m_standard;
        rows[1].sendDir = QString();
        writeDatabase(rows);
        frmShopFloor *w = load();
        QVERIFY(w);
        QVERIFY(m_messages.isEmpty()); // not while loading
        w->show();
        QApplication::setActiveWindow(w);
        const QString expected = GetMessageText(181, u"\"\""_s, ApplicationTitle());
        QTRY_COMPARE(m_messages, QStringList{expected});
        settle();
        // The receive folder was shown in between; a name typed now is not sent there.
        click(m_c->tbAction, 2);
        click(m_c->tbAction, 1);
        QCOMPARE(m_messages, QStringList(2, expected));
        QVERIFY(w->currentDirectory().isEmpty());
        m_c->txtFile->setText(u"R1.H"_s);
        QTest::mouseClick(m_c->cmdGo, Qt::LeftButton);
        QCOMPARE(m_messages.size(), 3);
        QCOMPARE(m_messages.last(), NoActionFolderRefusal(TreeRootKey(w->actionRoot())).text());
    }

    void editView_data()
    {
        QTest::addColumn<EditView>("e");
        QTest::newRow("edit") << EditView{true, 2, true, false};
        QTest::newRow("view only") << EditView{true, 1, false, true};
        QTest::newRow("editor file gone") << EditView{false, 2, false, false};
        QTest::newRow("editor cannot start") << EditView{true, 2, true, false, false};
    }
    void editView()
    {
        QFETCH(EditView, e);
        const auto [exists, editMode, edit, view, runnable] = e;
        // A stand-in editor that records its working folder and arguments; on Windows, which starts only
        // programs, the echo program, which writes its command line and arguments into its working folder.
        const bool windows = QOperatingSystemVersion::currentType() == QOperatingSystemVersion::Windows;
        const QString parts = folder(u"send/PARTS"_s);
        const QString out = windows ? parts + u"argv.txt"_s : m_dir->filePath(u"editor.out"_s);
        const QString editor = m_dir->filePath(windows ? u"editor.exe"_s : u"editor.sh"_s);
        if (exists && windows) {
            // Not runnable: an empty file, which Windows refuses (Wine would start a script as a Unix program).
            QVERIFY(runnable ? QFile::copy(QCoreApplication::applicationDirPath() + u"/argv_echo.exe"_s, editor)
                             : QFile(editor).open(QIODevice::WriteOnly));
        } else if (exists) {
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
        QCOMPARE(m_c->cmdEdit->isVisible(), edit);
        QCOMPARE(m_c->cmdView->isVisible(), view);
        QPushButton *middle = edit ? m_c->cmdEdit : view ? m_c->cmdView : nullptr;
        if (!middle)
            return;

        // The file of the folder chosen in the tree, started in that folder.
        clickNode(w->directoryModel()->index(0, 0, w->directoryModel()->rootIndex()));
        QCOMPARE(m_c->txtFile->text(), u"P9.NC"_s);
        QTest::mouseClick(middle, Qt::LeftButton);
        const QList<JournalEntry> entries = journal();
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries[0].outcome, runnable ? JournalOutcome::EditorStarted : JournalOutcome::EditorFailed);
        QVERIFY(entries[0].action == (view ? JournalAction::View : JournalAction::Edit)
                && entries[0].path == parts + u"P9.NC"_s);
        QVERIFY(m_messages.isEmpty());
        if (!runnable)
            return;
        QTRY_VERIFY(QFile::exists(out));
        QFile f(out);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
        QVERIFY(windows || lines.value(0) == QDir(parts).canonicalPath());
        QStringList expected{QDir::toNativeSeparators(parts + u"P9.NC"_s)};
        if (view)
            expected << u"-o"_s;
        QCOMPARE(lines.mid(1), expected);
    }

    void journalAndConfirmation_data()
    {
        QTest::addColumn<Journaled>("c");
        QTest::newRow("send") << Journaled{1, u"O1"_s, u"socat"_s, JournalOutcome::Sent, 0};
        QTest::newRow("receive") << Journaled{2, u"R2"_s, u"socat"_s, JournalOutcome::Sent, 0};
        QTest::newRow("refused port") << Journaled{1, u"O1"_s, u"none"_s, JournalOutcome::NotConnected, 180};
        QTest::newRow("missing file") << Journaled{1, u"NOPE"_s, u""_s, JournalOutcome::Refused, 171};
        QTest::newRow("overwrite refused") << Journaled{2, u"R1"_s, u""_s, JournalOutcome::Refused, 178};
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
        click(m_c->tbAction, c.action);
        m_c->txtFile->setText(c.file);
        m_c->lblConfirmation->setShowTime(c.action == 1 ? 400 : 60000);
        m_answer = MsgResultNo;
        QTest::mouseClick(m_c->cmdGo, Qt::LeftButton);
        settle();
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->findChild<RemoteCommandClient *>()->isBusy(), 15000);

        const bool send = c.action == 1;
        const QString command = send ? u"LOAD"_s : u"SAVE"_s;
        const QString path = folder(send ? u"send"_s : u"recv"_s) + c.file + (send ? u".NC"_s : u".H"_s);
        const QList<JournalEntry> entries = journal();
        if (c.fullDisk) {
            QVERIFY(entries.isEmpty());
        } else {
            QCOMPARE(entries.size(), 1);
            const JournalEntry &e = entries[0];
            QCOMPARE(QStringList({e.station, e.userMode ? u"user"_s : u"station"_s, e.login,
                                  QString::number(e.machineId), e.machineNumber, e.machineName, e.address,
                                  QString::number(e.port), JournalActionName(e.action), e.command, e.path,
                                  JournalOutcomeName(e.outcome), QString::number(e.messageId), e.reason}),
                     QStringList({GetPCName(), u"station"_s, GetSessionUserName(), u"3"_s, u"3"_s, u"Lathe"_s,
                                  u"127.0.0.1"_s, QString::number(m_port), send ? u"send"_s : u"receive"_s, command,
                                  path, JournalOutcomeName(c.outcome), QString::number(c.messageId),
                                  m_messages.value(0)}));
            // The fingerprint's value is the end-to-end test's; here: of every send that was made.
            QCOMPARE(e.size.value_or(-1), send && c.outcome != JournalOutcome::Refused ? 10 : -1);
        }

        // Only a request that left is confirmed, inside the window.
        const bool sent = c.outcome == JournalOutcome::Sent;
        QCOMPARE(m_messages.size(), c.messageId ? 1 : 0);
        QTRY_COMPARE(m_c->lblConfirmation->isVisible(), sent);
        if (!sent)
            return;
        const QString text = m_c->lblConfirmation->text();
        QVERIFY2(text.startsWith(u"%1 %2%3 sent to 3 at "_s.arg(command, c.file, send ? u".NC"_s : u".H"_s)), qPrintable(text));
        if (send) {
            QTRY_VERIFY(!m_c->lblConfirmation->isVisible());  // gone by itself
        } else {
            QTest::qWait(500);
            QVERIFY(m_c->lblConfirmation->isVisible());
            QTest::keyClick(m_c->tvDirectory, Qt::Key_Down);  // or at the next action
            QVERIFY(!m_c->lblConfirmation->isVisible());
        }
        QCOMPARE(sink.received(), (command + u' ' + path).toUtf8());
    }

    void fileNameGoAndKeyboard()
    {
        DncdProcess server;
        QVERIFY(server.start());
        m_port = server.port();
        // The stand-in's log is read blocking: the request must be out first.
        const auto nextRequest = [&] {
            settle();
            if (!QTest::qWaitFor([&] { return !m_window->findChild<RemoteCommandClient *>()->isBusy(); }, 15000))
                return QByteArray("<still busy>");
            return server.nextRequest();
        };
        frmShopFloor *w = open();
        QVERIFY(w);
        m_c->txtFile->clear();
        QTest::mouseClick(m_c->cmdGo, Qt::LeftButton);
        QCOMPARE(m_messages, QStringList{GetMessageText(177)});
        QVERIFY(m_c->txtFile->hasFocus());

        // A typed name without extension gets the list's first one. Enter is
        // Go wherever the focus is but on another button (in the tree: the
        // end-to-end test); once per press.
        const QByteArray o1 = "LOAD " + folder(u"send"_s).toUtf8() + "O1.NC";
        QTest::keyClicks(m_c->txtFile, u"O1"_s);
        QTest::mouseClick(m_c->cmdGo, Qt::LeftButton);
        QCOMPARE(nextRequest(), o1);
        QTest::keyClick(m_c->txtFile, Qt::Key_Return);
        QCOMPARE(nextRequest(), o1);
        m_c->grdFiles->setFocus();
        QTest::keyClick(m_c->grdFiles, Qt::Key_Down);
        QTest::keyClick(m_c->grdFiles, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(nextRequest(), "LOAD " + folder(u"send"_s).toUtf8() + "o2.nc");
        QCOMPARE(m_messages.size(), 1);

        // "12" typed on the keys and OK: the entry replaces the name.
        QTimer::singleShot(0, this, [&] {
            auto *kb = qobject_cast<frmKeyboard *>(QApplication::activeModalWidget());
            QVERIFY(kb);
            for (const QString &text : {u"1"_s, u"2"_s, u"cmdOK"_s})
                for (QPushButton *key : kb->findChildren<QPushButton *>())
                    if (key->text() == text || key->objectName() == text)
                        QTest::mouseClick(key, Qt::LeftButton);
            if (kb->isVisible())
                kb->reject();
        });
        QTest::mouseClick(m_c->cmdKeyboard, Qt::LeftButton);
        QCOMPARE(m_c->txtFile->text(), u"12"_s);
    }
};

QTEST_MAIN(tst_ShopFloorWindow)
#include "tst_shopfloor_window.moc"
