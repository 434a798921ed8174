#include <QtTest>

#include "AppInfo.h"
#include "CRegSettings.h"
#include "FileNameEdit.h"
#include "HelpViewer.h"
#include "Messages.h"
#include "StationCellStyle.h"
#include "StepMessages.h"
#include "WizardDatabase.h"
#include "WizardDriver.h"
#include "frmShopFloor.h"
#include "frmShopFloorButtonBar.h"

#include <QAbstractItemModelTester>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QOperatingSystemVersion>
#include <QToolButton>
#include <QTcpServer>
#include <QTcpSocket>

// The wizard driven through its controls on real SQLite files and the
// PostgreSQL server of the test script, with settings in a temporary folder.

using namespace Qt::StringLiterals;

class tst_Wizard : public QObject
{
    Q_OBJECT
    QTemporaryDir m_home;
    QStringList m_messages;
    WizardDriver d;
    std::unique_ptr<TestDatabase> m_db;
    QString m_programs; // an ordinary folder for directory cells

    QString storedDatabase() const
    {
        return CRegSettings().GetUserSetting(u"Settings"_s, u"Database"_s, u"(none)"_s).toString();
    }
    // A seeded database of `backend`; nullptr (test failed or skipped) otherwise.
    bool seed(const QString &backend, int port = 5001)
    {
        if (backend == "postgresql"_L1 && qEnvironmentVariableIsEmpty("QS_TEST_PG_URL")) {
            if (qEnvironmentVariableIsSet("CI"))
                qFatal("QS_TEST_PG_URL is not set, and CI requires the PostgreSQL tests");
            return false;
        }
        m_db = std::make_unique<TestDatabase>();
        if (!m_db->create(backend))
            return false;
        clsAccessDBConnection c;
        c.setDatabase(m_db->path());
        QString error;
        return c.Connect() && SeedWizardDatabase(c, m_programs, port, 0, &error);
    }
    // Open the wizard on the seeded database and go to step 1.
    bool toStationStep()
    {
        if (!d.open())
            return false;
        d.typeDatabase(m_db->path());
        d.next();
        return d.step() == 1;
    }
    // Another administrator's connection to the seeded database.
    std::unique_ptr<clsAccessDBConnection> other()
    {
        auto c = std::make_unique<clsAccessDBConnection>();
        c->setDatabase(m_db->path());
        return c->Connect() ? std::move(c) : nullptr;
    }
    QStringList rowsOf(const QString &key)
    {
        clsAccessDBConnection c;
        c.setDatabase(m_db->path());
        return c.Connect() ? StationRowsText(c, key) : QStringList{u"no connection"_s};
    }

private slots:
    void initTestCase()
    {
        qputenv("XDG_CONFIG_HOME", m_home.filePath(u"config"_s).toUtf8());
        qputenv("XDG_DATA_HOME", m_home.filePath(u"data"_s).toUtf8());
        m_programs = m_home.filePath(u"programs"_s);
        QVERIFY(QDir().mkpath(m_programs));
        SetMessagePresenter([this](const QString &text, int) {
            m_messages << text;
            return int(MsgResultOk);
        });
    }
    void init()
    {
        m_messages.clear();
        CRegSettings().DeleteUserSetting(u"Settings"_s, QString());
    }
    void cleanup() { d.w.reset(); m_db.reset(); }

    void gridArray()
    {
        GridArray a;
        a.setColumn(0, {u"Enabled"_s, GridArray::CellKind::Boolean, true, {}, false});
        a.setColumn(3, {u"Mode"_s, GridArray::CellKind::Integer, true, {{0, u"None"_s}, {2, u"Edit"_s}}, false});
        a.setEditRule([&a](int row, int column) { return column == 0 || (column == 3 && a.cellBool(row, 0)); });
        int refused = 0;
        a.setStoreRule([&](int, int, const QVariant &v) { return v.isValid() || (++refused, false); });
        QAbstractItemModelTester tester(&a, QAbstractItemModelTester::FailureReportingMode::QtTest);
        a.setRows({{false, u"1"_s, u"A"_s, 2, 2, 10}, {true, u"2"_s, u"B"_s, 0, 1, 11}});
        QCOMPARE(a.upperBound(), 1);
        QCOMPARE(a.data(a.index(0, 3)).toString(), u"Edit"_s);
        QCOMPARE(a.data(a.index(0, 3), Qt::EditRole).toInt(), 2);
        QVERIFY(!(a.flags(a.index(0, 3)) & Qt::ItemIsEditable));  // locked until enabled
        QVERIFY(a.setData(a.index(0, 0), Qt::Checked, Qt::CheckStateRole));
        QVERIFY(a.flags(a.index(0, 3)) & Qt::ItemIsEditable);
        QVERIFY(!a.setData(a.index(1, 3), QString()));
        QCOMPARE(refused, 1);
        QCOMPARE(a.cellInt(1, 3), 0);
        a.clear();
        QCOMPARE(a.upperBound(), -1);
    }

    void cellStyle()
    {
        struct Case { bool enabled, selected; int row; bool locked; QPalette::ColorRole bg, fg; };
        const Case cases[] = {
            {true, true, 1, false, QPalette::Highlight, QPalette::HighlightedText},
            {true, false, 4, false, QPalette::Base, QPalette::Text},
            {true, false, 3, false, QPalette::NoRole, QPalette::Text}, // the custom colour
            {false, true, 2, true, QPalette::Highlight, QPalette::HighlightedText},
            {false, false, 1, true, QPalette::Button, QPalette::Text},
        };
        for (const Case &c : cases) {
            const StationCellStyle s = StationCellStyleFor(c.enabled, c.selected, c.row);
            QCOMPARE(s.locked, c.locked);
            QCOMPARE(s.background, c.bg);
            QCOMPARE(s.foreground, c.fg);
        }
        QCOMPARE(StationCellStyleFor(true, false, 1).custom, QColor(226, 226, 197));
    }

    // Which steps follow step 1, and the buttons there, from the command
    // types of the enabled machines.
    void sequences_data()
    {
        QTest::addColumn<QList<int>>("cmdTypes"); // machines 3, 5, 7; -1 = disabled
        QTest::addColumn<bool>("userMode");
        QTest::addColumn<int>("stepAfterNext");
        QTest::addColumn<QString>("buttons");      // Back Next Finish, then the default
        QTest::addColumn<int>("stepAfterBack");
        QTest::newRow("send only") << QList<int>{0, -1, 0} << false << 2 << u"BF F"_s << 1;
        QTest::newRow("receive only") << QList<int>{1, 1, -1} << false << 3 << u"BF F"_s << 1;
        QTest::newRow("both") << QList<int>{0, 2, -1} << false << 2 << u"BN N"_s << 1;
        QTest::newRow("none") << QList<int>{-1, -1, -1} << false << 1 << u"BN N"_s << 0;
        QTest::newRow("none, user") << QList<int>{-1, -1, -1} << true << 1 << u"BN N"_s << 0;
    }
    void sequences()
    {
        QFETCH(QList<int>, cmdTypes);
        QFETCH(bool, userMode);
        QFETCH(int, stepAfterNext);
        QFETCH(QString, buttons);
        QFETCH(int, stepAfterBack);
        QVERIFY(seed(u"sqlite"_s));
        gbUserMode = userMode;
        const auto restore = qScopeGuard([] { gbUserMode = false; });
        QVERIFY(toStationStep());
        QCOMPARE(d.w->windowTitle(), GetMessageText(userMode ? 197 : 133, u"Quorvane Spindrel Client"_s,
                                                    userMode ? GetSessionUserName() : GetPCName()));
        const QList<int> ids{3, 5, 7};
        for (int i = 0; i < 3; ++i) {
            d.setEnabled(ids[i], cmdTypes[i] >= 0);
            if (cmdTypes[i] >= 0)
                QVERIFY(d.pick(ids[i], StationStep::ColCmdType, cmdTypes[i]));
        }
        d.next();
        QCOMPARE(d.step(), stepAfterNext);
        if (stepAfterNext == 1)
            QCOMPARE(m_messages, QStringList{GetMessageText(userMode ? 199 : 182)});
        QString shown = QString(d.w->BackButton->isEnabled() ? u"B"_s : u""_s)
                      + (d.w->NextButton->isEnabled() ? u"N"_s : u""_s)
                      + (d.w->FinishButton->isEnabled() ? u"F"_s : u""_s)
                      + u" "_s + (d.w->FinishButton->isDefault() ? u"F"_s : u"N"_s);
        QCOMPARE(shown, buttons);
        d.back();
        QCOMPARE(d.step(), stepAfterBack);
    }

    // Step 0: the Next rule, the file test and the failures of opening.
    void databaseStep_data()
    {
        QTest::addColumn<QString>("path");       // "DB" = the seeded database, ~ the test folder
        QTest::addColumn<QByteArray>("contents"); // written at path when not empty
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("message");     // start of the one message, "" for none
        QTest::newRow("database") << u"DB"_s << QByteArray() << 1 << QString();
        QTest::newRow("missing file") << u"~/nothing here.sqlite"_s << QByteArray() << 0
                                      << u"The Database ~/nothing here.sqlite could not be found."_s;
        QTest::newRow("not a database") << u"~/notes.txt"_s << QByteArray(4096, 'x') << 0
                                        << u"The database ~/notes.txt could not be opened."_s;
        QTest::newRow("server down") << u"postgresql://admin:s3cret@127.0.0.1:1/config"_s << QByteArray() << 0
                                     << u"The database postgresql://admin:***@127.0.0.1:1/config could not be opened."_s;
    }
    void databaseStep()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, contents);
        QFETCH(int, step);
        QFETCH(QString, message);
        QVERIFY(seed(u"sqlite"_s));
        path = path == "DB"_L1 ? m_db->path() : path.replace(u"~"_s, m_home.path());
        message.replace(u"~"_s, m_home.path());
        if (!contents.isEmpty()) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(contents) == contents.size());
        }
        QVERIFY(d.open());
        QVERIFY(d.w->databaseStep->txtDatabase->text().isEmpty());
        QVERIFY(!d.w->NextButton->isEnabled());
        QTest::keyClicks(d.w->databaseStep->txtDatabase, u"x"_s);
        QVERIFY(d.w->NextButton->isEnabled());
        QTest::keyClick(d.w->databaseStep->txtDatabase, Qt::Key_Backspace);
        QVERIFY(!d.w->NextButton->isEnabled());
        for (int attempt = 0; attempt < 2; ++attempt) {
            d.typeDatabase(path);
            d.next();
            QCOMPARE(d.step(), step);
            if (step == 1)
                break;
            QCOMPARE(m_messages.size(), attempt + 1);
            QVERIFY2(m_messages.last().startsWith(message), qPrintable(m_messages.last()));
            QVERIFY(!m_messages.last().contains(u"s3cret"_s));
        }
        QCOMPARE(storedDatabase(), u"(none)"_s);
    }

    // Back and Next keep what was loaded and edited; another database reloads.
    void stepsKeepEdits()
    {
        QVERIFY(seed(u"sqlite"_s));
        QVERIFY(toStationStep());
        d.setEnabled(7, true);
        d.next();
        QCOMPARE(d.step(), 2);
        const int row7 = d.optionsRow(2, 7);
        QCOMPARE(d.options(2)->array()->cellText(row7, OptionsStep::ColRemoteCommand), u"LOAD"_s);
        QVERIFY(d.type(d.options(2), row7, OptionsStep::ColRemoteCommand, u"PUNCH"_s));
        d.back();
        d.back();
        QCOMPARE(d.step(), 0);
        d.next();
        QVERIFY(d.machines()->array()->cellBool(d.machineRow(7), StationStep::ColEnabled));
        // Send -> Both for machine 3 changes only the receive list.
        QVERIFY(d.pick(3, StationStep::ColCmdType, 2));
        d.next();
        QCOMPARE(d.options(2)->array()->cellText(row7, OptionsStep::ColRemoteCommand), u"PUNCH"_s);
        QVERIFY(d.w->State.StepLoaded[2]);
        QVERIFY(!d.w->State.StepLoaded[3]);
        QCOMPARE(d.w->State.ReceiveMachineList, u"3, 5, 7"_s);
        QVERIFY(d.type(d.options(2), row7, OptionsStep::ColDirectory, m_programs));
        d.next();
        QCOMPARE(d.step(), 3);
        // Machine 3 had a row without receive values: no "SAVE" default.
        QCOMPARE(d.options(3)->array()->cellText(d.optionsRow(3, 3), OptionsStep::ColRemoteCommand), QString());
        QCOMPARE(d.options(3)->array()->cellText(d.optionsRow(3, 7), OptionsStep::ColRemoteCommand), u"SAVE"_s);
        // Disabling a sender reloads the send step.
        d.back();
        d.back();
        d.setEnabled(3, false);
        d.next();
        QCOMPARE(d.w->State.SendMachineList, u"5, 7"_s);
        QCOMPARE(d.options(2)->array()->cellText(d.optionsRow(2, 7), OptionsStep::ColRemoteCommand), u"LOAD"_s);
        QVERIFY(m_messages.isEmpty());
    }

    // Cells that may not be emptied, and the locking of disabled rows.
    void cellRules()
    {
        QVERIFY(seed(u"sqlite"_s));
        QVERIFY(toStationStep());
        WizardGrid *g = d.machines();
        const int r3 = d.machineRow(3), r7 = d.machineRow(7);
        // A machine new to the station: not enabled, None, Both, locked.
        QCOMPARE(g->array()->cellBool(r7, StationStep::ColEnabled), false);
        QCOMPARE(g->model()->index(r7, StationStep::ColEditMode).data().toString(), u"None"_s);
        QCOMPARE(g->model()->index(r7, StationStep::ColCmdType).data().toString(), u"Both"_s);
        QVERIFY(!(g->model()->index(r7, StationStep::ColCmdType).flags() & Qt::ItemIsEditable));
        d.setEnabled(7, true);
        QVERIFY(g->model()->index(r7, StationStep::ColCmdType).flags() & Qt::ItemIsEditable);
        QVERIFY(!(g->model()->index(r7, StationStep::ColName).flags() & Qt::ItemIsEditable));
        for (int column : {int(StationStep::ColEditMode), int(StationStep::ColCmdType)}) {
            d.clickCell(g, r3, column);
            QTest::keyClick(g, Qt::Key_Delete);
            QTRY_COMPARE(m_messages.size(), column == StationStep::ColEditMode ? 1 : 2);
            QCOMPARE(m_messages.last(), GetMessageText(column == StationStep::ColEditMode ? 149 : 150));
        }
        QCOMPARE(g->array()->cellInt(r3, StationStep::ColEditMode), 1);
        // The send step: command and directory may not be emptied, the extension may.
        d.next();
        WizardGrid *send = d.options(2);
        const int s7 = d.optionsRow(2, 7);
        QVERIFY(d.type(send, s7, OptionsStep::ColExtension, QString()));
        QVERIFY(d.type(send, s7, OptionsStep::ColRemoteCommand, QString()));
        QTRY_COMPARE(m_messages.last(), GetMessageText(151));
        QCOMPARE(send->array()->cellText(s7, OptionsStep::ColRemoteCommand), u"LOAD"_s);
    }

    // A stored code outside the list shows an empty cell and is refused as one.
    void unknownCodes_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("message");
        QTest::newRow("edit mode 5") << u"EDIT_MODE"_s << 5 << 149;
        QTest::newRow("command type -1") << u"CMD_TYPE"_s << -1 << 150;
    }
    void unknownCodes()
    {
        QFETCH(QString, column);
        QFETCH(int, code);
        QFETCH(int, message);
        QVERIFY(seed(u"sqlite"_s));
        const auto c = other();
        QVERIFY(c);
        QS_EXEC(*c, u"UPDATE T_DNC_MPPC SET %1 = %2 WHERE MACHINE_ID = 5"_s.arg(column).arg(code));
        QVERIFY(toStationStep());
        const QModelIndex cell = d.machines()->model()->index(
            d.machineRow(5), column == "EDIT_MODE"_L1 ? StationStep::ColEditMode : StationStep::ColCmdType);
        QCOMPARE(cell.data().toString(), QString());
        d.next();
        QCOMPARE(d.step(), 1);
        QCOMPARE(m_messages, QStringList{GetMessageText(message)});
        QCOMPARE(d.machines()->currentIndex(), cell);
    }

    // The colours as the grid draws them, following the Enabled cell at once.
    void gridColours()
    {
        QVERIFY(seed(u"sqlite"_s));
        QVERIFY(toStationStep());
        WizardGrid *g = d.machines();
        const QPalette p = g->palette();
        const auto colourOf = [&](int id) {
            const QRect cell = g->visualRect(g->model()->index(d.machineRow(id), StationStep::ColNumber));
            return g->viewport()->grab().toImage().pixelColor(cell.topLeft() + QPoint(2, 2));
        };
        // Rows 0, 1, 2 hold machines 3 (current, so selected), 5 and 7 (disabled).
        QVERIFY(colourOf(3) == p.color(QPalette::Active, QPalette::Highlight)
                || colourOf(3) == p.color(QPalette::Inactive, QPalette::Highlight));
        QCOMPARE(colourOf(5), QColor(226, 226, 197));
        QCOMPARE(colourOf(7), p.color(QPalette::Active, QPalette::Button));
        GridArray *rows = g->array();
        QVERIFY(rows->setData(rows->index(d.machineRow(7), StationStep::ColEnabled), Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(colourOf(7), p.color(QPalette::Active, QPalette::Base));
    }

    // A cell message waits until the edit has ended; it is shown only while
    // its step is still current, and it never holds up later ones.
    void lateCellMessages()
    {
        QVERIFY(seed(u"sqlite"_s));
        QVERIFY(toStationStep());
        GridArray *rows = d.machines()->array();
        const QModelIndex mode = rows->index(d.machineRow(3), StationStep::ColEditMode);
        QVERIFY(!rows->setData(mode, QString())); // the click on Back ends the edit
        d.back();
        QTest::qWait(50);
        QCOMPARE(m_messages, QStringList());
        {
            QWidget gone;
            ShowMessageLater(&gone, u"never shown"_s);
        }
        d.next();
        QCOMPARE(d.step(), 1);
        QVERIFY(!rows->setData(mode, QString()));
        QTRY_COMPARE(m_messages, QStringList{GetMessageText(149)});
    }

    // A step whose data cannot be read returns to the step before it.
    void failedLoadReturns()
    {
        QVERIFY(seed(u"sqlite"_s));
        QVERIFY(toStationStep());
        d.setEnabled(7, true);
        d.next();
        QCOMPARE(d.step(), 2);
        QVERIFY(d.type(d.options(2), d.optionsRow(2, 7), OptionsStep::ColDirectory, m_programs));
        const auto c = other();
        QVERIFY(c);
        QS_EXEC(*c, u"ALTER TABLE T_DNC_MPPC DROP COLUMN RECV_DIRECTORY"_s);
        d.next();
        QCOMPARE(m_messages.size(), 1);
        QCOMPARE(d.step(), 2);
        QCOMPARE(d.w->windowTitle(), GetMessageText(134, ApplicationTitle()));
    }

    // The check of an options step on Next, by directory.
    void optionsCheck_data()
    {
        QTest::addColumn<QString>("directory"); // "@" = the test's folder
        QTest::addColumn<QString>("message");
        QTest::newRow("existing") << u"@/programs"_s << QString();
        QTest::newRow("no trailing separator needed") << u"@/programs/"_s << QString();
        QTest::newRow("file system root") << QDir::rootPath() << QString();
        QTest::newRow("missing") << u"@/gone"_s << u"The Directory @/gone does not exist."_s;
        QTest::newRow("hidden") << u"@/.hidden"_s
                                << u"The directory @/.hidden is a Hidden directory, so you cannot select this directory."_s;
        QTest::newRow("alias") << u"@/link"_s
                               << u"The directory @/link is an Alias directory, so you cannot select this directory."_s;
    }
    void optionsCheck()
    {
        QFETCH(QString, directory);
        QFETCH(QString, message);
        directory.replace(u"@"_s, m_home.path());
        message.replace(u"@"_s, m_home.path());
        QDir(m_home.path()).mkdir(u".hidden"_s);
        QFile::link(m_programs, m_home.filePath(u"link"_s));
        QVERIFY(seed(u"sqlite"_s));
        QVERIFY(toStationStep());
        d.setEnabled(7, true);
        d.next();
        const int s7 = d.optionsRow(2, 7);
        // A new machine has no directory yet.
        d.next();
        QCOMPARE(m_messages, QStringList{GetMessageText(152)});
        QCOMPARE(d.options(2)->currentIndex(), d.options(2)->model()->index(s7, OptionsStep::ColDirectory));
        QVERIFY(d.type(d.options(2), s7, OptionsStep::ColDirectory, directory));
        m_messages.clear();
        d.next();
        QCOMPARE(d.step(), message.isEmpty() ? 3 : 2);
        QCOMPARE(m_messages, message.isEmpty() ? QStringList() : QStringList{message});
    }

    // The folder button: a hidden folder is refused and the picker opens
    // again; cancelling leaves the cell as it was.
    void browseDirectoryCell()
    {
        QDir(m_home.path()).mkdir(u".hidden"_s);
        QVERIFY(seed(u"sqlite"_s));
        QVERIFY(toStationStep());
        d.next();
        WizardGrid *g = d.options(2);
        const int r3 = d.optionsRow(2, 3);
        const QString before = g->array()->cellText(r3, OptionsStep::ColDirectory);
        QStringList answers{m_home.filePath(u".hidden"_s), m_home.filePath(u"programs"_s)};
        int opened = 0;
        // Answers each picker that opens; a local timer, so nothing outlives the test.
        QTimer poll;
        poll.setInterval(10);
        connect(&poll, &QTimer::timeout, this, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (answers.isEmpty() || !dialog || !dialog->isVisible())
                return;
            ++opened;
            const QString choice = answers.takeFirst();
            if (choice.isEmpty())
                return dialog->reject();
            dialog->findChild<QLineEdit *>(u"fileNameEdit"_s)->setText(choice);
            dialog->findChild<QDialogButtonBox *>(u"buttonBox"_s)->button(QDialogButtonBox::Open)->click();
        });
        poll.start();
        const QRect cell = g->visualRect(g->model()->index(r3, OptionsStep::ColDirectory));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, WizardCellDelegate::folderButtonRect(cell).center());
        QTRY_COMPARE(opened, 2);
        d.settle();
        QCOMPARE(m_messages, QStringList{GetMessageText(194, QDir::toNativeSeparators(m_home.filePath(u".hidden"_s)))});
        QCOMPARE(QDir::cleanPath(g->array()->cellText(r3, OptionsStep::ColDirectory)), m_programs);
        QVERIFY(before != g->array()->cellText(r3, OptionsStep::ColDirectory));

        answers = QStringList{QString()};
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, WizardCellDelegate::folderButtonRect(cell).center());
        QTRY_COMPARE(opened, 3);
        QCOMPARE(QDir::cleanPath(g->array()->cellText(r3, OptionsStep::ColDirectory)), m_programs);
    }

    // Machines 3 "Send" and 7 "Both", 5 disabled; Finish; the station then
    // shows exactly 3 and 7 and Go on 7 sends its command to a real peer.
    void finishRoundTrip_data() { AddBackendRows(); }
    void finishRoundTrip()
    {
        QFETCH(QString, backend);
        QTcpServer peer;
        QVERIFY(peer.listen(QHostAddress::LocalHost));
        if (!seed(backend, peer.serverPort()))
            QSKIP("no PostgreSQL server");
        const QStringList others = rowsOf(u"OTHER"_s);
        QFile program(m_programs + u"/O7000.nc"_s);
        QVERIFY(program.open(QIODevice::WriteOnly));
        QVERIFY(toStationStep());
        d.setEnabled(5, false);
        d.setEnabled(7, true);
        QVERIFY(d.pick(7, StationStep::ColEditMode, 2));
        d.next();
        const int s7 = d.optionsRow(2, 7);
        QVERIFY(d.type(d.options(2), s7, OptionsStep::ColExtension, u"nc"_s));
        QVERIFY(d.type(d.options(2), s7, OptionsStep::ColDirectory, m_programs));
        d.next();
        QVERIFY(d.type(d.options(3), d.optionsRow(3, 7), OptionsStep::ColDirectory, m_programs));
        QSignalSpy ended(d.w.get(), &frmAdminWizard::unloaded);
        d.finish();
        QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join(u'\n')));
        QCOMPARE(ended.size(), 1);
        QCOMPARE(storedDatabase(), m_db->path());
        const QString dir = m_programs + u"/"_s;
        const QString typed = m_programs + QDir::separator(); // the folder typed ends in the system's separator
        QCOMPARE(rowsOf(GetPCName()), (QStringList{u"3|1|0|LOAD3|.NC|%1|NULL|NULL|NULL"_s.arg(dir),
                                                   u"7|2|2|LOAD|.nc|%1|SAVE|NULL|%1"_s.arg(typed)}));
        QCOMPARE(rowsOf(u"OTHER"_s), others);

        frmShopFloor station;
        QSignalSpy loaded(&station, &frmShopFloor::loadFinished);
        station.Form_Load();
        QVERIFY(loaded.wait(20000));
        QCOMPARE(station.LoadFailed, 0);
        QCOMPARE(station.MachineCount, 2);
        QCOMPARE(station.Machines[0].MACHINE_ID, 3);
        QCOMPARE(station.Machines[1].MACHINE_ID, 7);
        station.show();
        QVERIFY(QTest::qWaitForWindowExposed(&station));
        QTest::mouseClick(station.tbMachines->Button(2), Qt::LeftButton);
        QTRY_COMPARE(station.txtFile->text(), u"O7000.nc"_s);
        QTest::mouseClick(station.cmdGo, Qt::LeftButton);
        QTRY_VERIFY(peer.hasPendingConnections());
        QTcpSocket *socket = peer.nextPendingConnection();
        QTRY_VERIFY_WITH_TIMEOUT(socket->state() == QAbstractSocket::UnconnectedState
                                     || socket->bytesAvailable() >= 5 + dir.size() + 8, 10000);
        QCOMPARE(QString::fromUtf8(socket->readAll()), u"LOAD "_s + QDir::toNativeSeparators(dir + u"O7000.nc"_s));
    }

    // A failing save rolls everything back, says why in one message, keeps
    // the wizard open and the setting untouched; Finish again then works.
    void finishFailure_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("when"); // DELETE, or INSERT of the second row
        QTest::addColumn<QString>("message");
        for (const QString &b : TestBackends()) {
            QTest::addRow("%s, delete", qPrintable(b)) << b << u"DELETE"_s << GetMessageText(130);
            QTest::addRow("%s, second row", qPrintable(b)) << b << u"INSERT"_s << u"MACHINE_ID 5"_s;
        }
        // A constraint checked only at the end of the transaction.
        QTest::newRow("postgresql, commit") << u"postgresql"_s << u"COMMIT"_s << u"could not be committed"_s;
    }
    void finishFailure()
    {
        QFETCH(QString, backend);
        QFETCH(QString, when);
        QFETCH(QString, message);
        if (!seed(backend))
            QSKIP("no PostgreSQL server");
        clsAccessDBConnection c;
        c.setDatabase(m_db->path());
        QVERIFY(c.Connect());
        const QString condition = when == "DELETE"_L1 ? u"1 = 1"_s : u"NEW.MACHINE_ID = 5"_s;
        if (backend == "sqlite"_L1) {
            QS_EXEC(c, u"CREATE TRIGGER refuse BEFORE %1 ON T_DNC_MPPC WHEN %2 BEGIN SELECT RAISE(ABORT, 'refused'); END"_s
                           .arg(when, condition));
        } else {
            QS_EXEC(c, u"CREATE FUNCTION refuse() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'refused'; END $$ LANGUAGE plpgsql"_s);
            if (when == "COMMIT"_L1)
                QS_EXEC(c, u"CREATE CONSTRAINT TRIGGER refuse AFTER INSERT ON T_DNC_MPPC DEFERRABLE INITIALLY DEFERRED"
                            " FOR EACH ROW EXECUTE FUNCTION refuse()"_s);
            else
                QS_EXEC(c, u"CREATE TRIGGER refuse BEFORE %1 ON T_DNC_MPPC FOR EACH ROW WHEN (%2) EXECUTE FUNCTION refuse()"_s
                               .arg(when, when == "DELETE"_L1 ? u"true"_s : condition));
        }
        const QStringList before = rowsOf(GetPCName());
        QVERIFY(toStationStep());
        d.setEnabled(7, true);
        d.next();
        QVERIFY(d.type(d.options(2), d.optionsRow(2, 7), OptionsStep::ColDirectory, m_programs));
        d.next();
        QVERIFY(d.type(d.options(3), d.optionsRow(3, 7), OptionsStep::ColDirectory, m_programs));
        QSignalSpy ended(d.w.get(), &frmAdminWizard::unloaded);
        d.finish();
        QCOMPARE(m_messages.size(), 1);
        QVERIFY2(m_messages[0].contains(message), qPrintable(m_messages[0]));
        QCOMPARE(rowsOf(GetPCName()), before);
        QCOMPARE(storedDatabase(), u"(none)"_s);
        QVERIFY(d.w->isVisible() && ended.isEmpty());
        QCOMPARE(d.step(), 3);

        QS_EXEC(c, u"DROP TRIGGER refuse%1"_s.arg(backend == "sqlite"_L1 ? QString() : u" ON T_DNC_MPPC"_s));
        d.finish();
        QCOMPARE(ended.size(), 1);
        QCOMPARE(rowsOf(GetPCName()).size(), 3);
        QCOMPARE(storedDatabase(), m_db->path());
    }

    // Finish runs the last step's check: a receive row without its folder
    // stops the save with 152 on that cell, and nothing is written.
    void finishChecksLastStep()
    {
        QVERIFY(seed(u"sqlite"_s));
        const QStringList before = rowsOf(GetPCName());
        QVERIFY(toStationStep());
        d.setEnabled(7, true);
        d.next();
        QVERIFY(d.type(d.options(2), d.optionsRow(2, 7), OptionsStep::ColDirectory, m_programs));
        d.next();
        QSignalSpy ended(d.w.get(), &frmAdminWizard::unloaded);
        d.finish();
        QCOMPARE(m_messages, QStringList{GetMessageText(152)});
        QCOMPARE(d.options(3)->currentIndex(),
                 d.options(3)->model()->index(d.optionsRow(3, 7), OptionsStep::ColDirectory));
        QCOMPARE(rowsOf(GetPCName()), before);
        QCOMPARE(storedDatabase(), u"(none)"_s);
        QVERIFY(ended.isEmpty());
    }

    // A machine removed from the database while the wizard ran: Finish says
    // so, reads the machines again and writes nothing; then it saves.
    void machineRemovedMeanwhile()
    {
        QVERIFY(seed(u"sqlite"_s));
        const QStringList before = rowsOf(GetPCName());
        QVERIFY(toStationStep());
        d.setEnabled(7, true);
        const auto c = other();
        QVERIFY(c);
        QS_EXEC(*c, u"DELETE FROM T_DNC_MACHINES WHERE MACHINE_ID = 7"_s);
        d.next();
        d.next();
        QCOMPARE(d.step(), 3);
        d.finish();
        QCOMPARE(m_messages.size(), 1);
        QVERIFY2(m_messages[0].contains(u"MACHINE_ID 7 is no longer in the database"_s), qPrintable(m_messages[0]));
        QCOMPARE(d.step(), 1);
        QCOMPARE(d.machineRow(7), -1);
        QCOMPARE(rowsOf(GetPCName()), before);
        QSignalSpy ended(d.w.get(), &frmAdminWizard::unloaded);
        d.next();
        d.next();
        d.finish();
        QCOMPARE(ended.size(), 1);
    }

    // The station is saved but the database cannot be remembered: one
    // message, the wizard stays; Finish again once settings can be written.
    void settingsWriteFails()
    {
        if (QOperatingSystemVersion::currentType() == QOperatingSystemVersion::Windows)
            QSKIP("the settings are in the registry");
        QVERIFY(seed(u"sqlite"_s));
        QVERIFY(toStationStep());
        d.next();
        d.next();
        QCOMPARE(d.step(), 3);
        // A folder where the settings file belongs.
        QDir file(m_home.filePath(u"config/Quorvane/Quorvane Spindrel Client.ini"_s));
        QFile::remove(file.path());
        QVERIFY(QDir().mkpath(file.path()));
        const auto removeFolder = qScopeGuard([&] { file.removeRecursively(); });
        QSignalSpy ended(d.w.get(), &frmAdminWizard::unloaded);
        d.finish();
        QCOMPARE(m_messages.size(), 1);
        QVERIFY(ended.isEmpty() && d.w->isVisible());
        QCOMPARE(rowsOf(GetPCName()).size(), 2);
        file.removeRecursively();
        d.finish();
        QCOMPARE(ended.size(), 1);
        QCOMPARE(storedDatabase(), m_db->path());
    }

    // Step 0 starts from the stored database; a database without machines
    // keeps Next disabled on step 1.
    void storedDatabaseWithoutMachines()
    {
        m_db = std::make_unique<TestDatabase>();
        QVERIFY(m_db->create(u"sqlite"_s));
        const auto c = other();
        QVERIFY(c && CreateConfigTables(*c));
        QVERIFY(CRegSettings().SaveUserSetting(u"Settings"_s, u"Database"_s, m_db->path()));
        QVERIFY(d.open());
        QCOMPARE(d.w->databaseStep->txtDatabase->text(), m_db->path());
        QVERIFY(d.w->NextButton->isEnabled());
        d.next();
        QCOMPARE(d.step(), 1);
        QCOMPARE(d.machines()->array()->upperBound(), -1);
        QVERIFY(!d.w->NextButton->isEnabled());
        QTest::keyClick(d.machines(), Qt::Key_Return);
        QCOMPARE(d.step(), 1);
        QVERIFY(m_messages.isEmpty());
    }

    // Help and F1 open the wizard's page; the application carries the
    // "AAA" icon, the window its own.
    void helpAndIcons()
    {
        QVERIFY(d.open());
        d.w->HelpContextID = HelpContextAdminWizard;
        for (const bool f1 : {false, true}) {
            if (f1)
                QTest::keyClick(d.w->databaseStep->txtDatabase, Qt::Key_F1);
            else
                QTest::mouseClick(d.w->HelpButton, Qt::LeftButton);
            auto *viewer = qobject_cast<HelpViewer *>(HelpViewerWindow());
            QVERIFY(viewer && viewer->isVisible());
            QCOMPARE(viewer->contextNumber(), int(HelpContextAdminWizard));
            delete viewer;
        }
        const auto image = [](const QIcon &icon) { return icon.pixmap(32).toImage(); };
        QCOMPARE(image(QApplication::windowIcon()), image(QIcon(u":/icons/AAA.svg"_s)));
        QCOMPARE(image(d.w->windowIcon()), image(QIcon(u":/icons/FORM_ICON.svg"_s)));
    }

    // Enter presses the step's default button (the end-to-end test covers
    // the cell editors); Esc and the close box end without saving.
    void keysAndClosing()
    {
        QVERIFY(seed(u"sqlite"_s));
        const QStringList before = rowsOf(GetPCName());
        QVERIFY(d.open());
        d.typeDatabase(m_db->path());
        QTest::keyClick(d.w->databaseStep->txtDatabase, Qt::Key_Return);
        d.settle();
        QCOMPARE(d.step(), 1);
        QTest::keyClick(d.machines(), Qt::Key_Return);
        d.settle();
        QCOMPARE(d.step(), 2);
        QSignalSpy ended(d.w.get(), &frmAdminWizard::unloaded);
        QTest::keyClick(d.options(2), Qt::Key_Escape);
        QCOMPARE(ended.size(), 1);
        QVERIFY(d.open());
        QSignalSpy closed(d.w.get(), &frmAdminWizard::unloaded);
        d.w->close();
        QCOMPARE(closed.size(), 1);
        QCOMPARE(rowsOf(GetPCName()), before);
        QCOMPARE(storedDatabase(), u"(none)"_s);
        QVERIFY(m_messages.isEmpty());
    }
};

QTEST_MAIN(tst_Wizard)
#include "tst_wizard.moc"
