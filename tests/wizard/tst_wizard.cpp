#include <QtTest>

#include "AppInfo.h"
#include "CRegSettings.h"
#include "FileBytes.h"
#include "Messages.h"
#include "StepMessages.h"
#include "StepSequence.h"
#include "TestSupport.h"
#include "WizardDatabase.h"
#include "WizardDriver.h"

#include <QAbstractItemModelTester>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QOperatingSystemVersion>

// The step sequence as a table; then the wizard driven through its controls
// on real SQLite files and the PostgreSQL server of the test script, with
// settings in a temporary folder.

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
    // A new database of `backend`, seeded unless `tables` only.
    bool seed(const QString &backend, int port = 5001, bool tables = false)
    {
        m_db = std::make_unique<TestDatabase>();
        if (!m_db->create(backend))
            return false;
        const auto c = other();
        return c && (tables ? CreateConfigTables(*c) : SeedWizardDatabase(*c, m_programs, port));
    }
    // Opens the wizard on the seeded database and goes to step 1.
    bool toStationStep()
    {
        if (!d.open())
            return false;
        d.typeDatabase(m_db->path());
        d.next();
        return d.step() == 1;
    }
    // Another administrator's connection to the database.
    std::unique_ptr<clsAccessDBConnection> other()
    {
        auto c = std::make_unique<clsAccessDBConnection>();
        c->setDatabase(m_db->path());
        return c->Connect() ? std::move(c) : nullptr;
    }
    QStringList rowsOf(const QString &key)
    {
        const auto c = other();
        return c ? StationRowsText(*c, key) : QStringList{u"no connection"_s};
    }

private slots:
    void initTestCase()
    {
        qputenv("XDG_CONFIG_HOME", m_home.filePath(u"config"_s).toUtf8());
        qputenv("XDG_DATA_HOME", m_home.filePath(u"data"_s).toUtf8());
        m_programs = m_home.filePath(u"programs"_s);
        QVERIFY(QDir().mkpath(m_programs));
        QDir(m_home.path()).mkdir(u".hidden"_s);
        MakeSymbolicLink(m_programs, m_home.filePath(u"link"_s));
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

    // Where each step leads by the command types of the enabled machines.
    void navigation_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("machines"); // S sending, R receiving, U user mode
        QTest::addColumn<QString>("expected"); // next back default title message
        QTest::newRow("machines, receive") << 1 << u"R"_s << u"3 0 N 133 182"_s;
        QTest::newRow("machines, none, user") << 1 << u"U"_s << u"-1 0 N 197 199"_s;
        QTest::newRow("send, send") << 2 << u"S"_s << u"-1 1 F 134 0"_s;
    }
    void navigation()
    {
        QFETCH(int, step);
        QFETCH(QString, machines);
        QFETCH(QString, expected);
        const StepNavigation n = NavigateStep(step, machines.contains(u'S'), machines.contains(u'R'),
                                              machines.contains(u'U'));
        QCOMPARE(u"%1 %2 %3 %4 %5"_s.arg(n.next).arg(n.back)
                     .arg(n.defaultButton == WizardButton::Finish ? u"F"_s : u"N"_s).arg(int(n.title)).arg(int(n.noNextMessage)),
                 expected);
    }

    // Step 0: Next disabled while empty, the file test and the failures of opening.
    void databaseStep_data()
    {
        QTest::addColumn<QString>("path");       // ~ the test folder
        QTest::addColumn<QByteArray>("contents"); // written at path when not empty
        QTest::addColumn<QString>("message");     // start of the one message
        QTest::newRow("missing file") << u"~/nothing here.sqlite"_s << QByteArray()
                                      << u"The Database ~/nothing here.sqlite could not be found."_s;
        QTest::newRow("not a database") << u"~/notes.txt"_s << QByteArray(4096, 'x')
                                        << u"The database ~/notes.txt could not be opened."_s;
        QTest::newRow("server down") << u"postgresql://admin:s3cret@127.0.0.1:1/config"_s << QByteArray()
                                     << u"The database postgresql://admin:***@127.0.0.1:1/config could not be opened."_s;
    }
    void databaseStep()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, contents);
        QFETCH(QString, message);
        path.replace(u"~"_s, m_home.path());
        message.replace(u"~"_s, m_home.path());
        QVERIFY(contents.isEmpty() || WriteFileBytes(path, contents));
        QVERIFY(d.open());
        QVERIFY(d.w->databaseStep->txtDatabase->text().isEmpty() && !d.w->NextButton->isEnabled());
        d.typeDatabase(path);
        d.next();
        QCOMPARE(d.step(), 0);
        QCOMPARE(m_messages.size(), 1);
        QVERIFY2(m_messages.value(0).startsWith(message), qPrintable(m_messages.join(u'\n')));
        QVERIFY(!m_messages.join(u'\n').contains(u"s3cret"_s));
    }

    // Cells that may not be emptied, the locking of disabled rows; then Back and Next keep what was loaded and edited, and
    // another set of machines reloads.
    void cellRulesAndStepsKeepEdits()
    {
        QVERIFY(seed(u"sqlite"_s));
        QVERIFY(toStationStep());
        QAbstractItemModelTester tester(d.machines()->array(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        WizardGrid *g = d.machines();
        const int r3 = d.row(1, 3), r7 = d.row(1, 7);
        // A machine new to the station is locked until enabled.
        QVERIFY(!(g->model()->index(r7, StationStep::ColCmdType).flags() & Qt::ItemIsEditable));
        d.setEnabled(7, true);
        QVERIFY(g->model()->index(r7, StationStep::ColCmdType).flags() & Qt::ItemIsEditable);
        for (int column : {int(StationStep::ColEditMode), int(StationStep::ColCmdType)}) {
            // Not clicked: a click on the selected row would open its editor late, on the next step.
            g->setCurrentIndex(g->model()->index(r3, column));
            QTest::keyClick(g, Qt::Key_Delete);
            QTRY_COMPARE(m_messages.size(), column == StationStep::ColEditMode ? 1 : 2);
            QCOMPARE(m_messages.last(), GetMessageText(column == StationStep::ColEditMode ? 149 : 150));
        }
        QCOMPARE(g->array()->cellInt(r3, StationStep::ColEditMode), 1);
        // The send step: command and directory may not be emptied, the extension may.
        d.next();
        WizardGrid *send = d.options(2);
        const int s7 = d.row(2, 7);
        QVERIFY(d.type(send, s7, OptionsStep::ColExtension, QString()));
        QVERIFY(d.type(send, s7, OptionsStep::ColRemoteCommand, QString()));
        QTRY_COMPARE(m_messages.last(), GetMessageText(151));
        QCOMPARE(send->array()->cellText(s7, OptionsStep::ColRemoteCommand), u"LOAD"_s);
        // A cell message waits until the edit has ended; it is shown only while
        // its step is still current, and it never holds up later ones.
        QVERIFY(!send->array()->setData(send->array()->index(s7, OptionsStep::ColRemoteCommand), QString()));
        d.back();
        QTest::qWait(50);
        QCOMPARE(m_messages.size(), 3);
        {
            QWidget gone;
            ShowMessageLater(&gone, u"never shown"_s);
        }
        QVERIFY(!g->array()->setData(g->array()->index(r3, StationStep::ColEditMode), QString()));
        QTRY_COMPARE(m_messages.size(), 4);
        QCOMPARE(m_messages.last(), GetMessageText(149));
        m_messages.clear();
        d.next();
        {
            // The folder button: a hidden folder is refused and the picker opens again; cancelling leaves the cell.
            WizardGrid *folders = d.options(2);
            const int f3 = d.row(2, 3);
            QStringList answers{m_home.filePath(u".hidden"_s), m_home.path(), QString()};
            int opened = 0;
            // Answers each picker that opens; a local timer, so nothing outlives the test.
            QTimer poll;
            connect(&poll, &QTimer::timeout, this, [&] {
                auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
                if (answers.isEmpty() || !dialog || !dialog->isVisible())
                    return;
                ++opened;
                if (const QString choice = answers.takeFirst(); choice.isEmpty()) {
                    dialog->reject();
                } else {
                    dialog->findChild<QLineEdit *>(u"fileNameEdit"_s)->setText(choice);
                    dialog->findChild<QDialogButtonBox *>(u"buttonBox"_s)->button(QDialogButtonBox::Open)->click();
                }
            });
            poll.start(10);
            const QPoint button = WizardCellDelegate::folderButtonRect(
                folders->visualRect(folders->model()->index(f3, OptionsStep::ColDirectory))).center();
            for (int picked : {2, 3}) {
                QTest::mouseClick(folders->viewport(), Qt::LeftButton, {}, button);
                QTRY_COMPARE(opened, picked);
                d.settle();
                QCOMPARE(QDir::cleanPath(folders->array()->cellText(f3, OptionsStep::ColDirectory)), m_home.path());
            }
            QCOMPARE(m_messages, QStringList{GetMessageText(194, QDir::toNativeSeparators(m_home.filePath(u".hidden"_s)))});
            m_messages.clear();
        }
        const int row7 = d.row(2, 7);
        QVERIFY(d.type(d.options(2), row7, OptionsStep::ColRemoteCommand, u"PUNCH"_s));
        d.back();
        d.back();
        d.next();
        // Send -> Both for machine 3 changes only the receive list.
        QVERIFY(d.pick(3, StationStep::ColCmdType, 2));
        d.next();
        QCOMPARE(d.options(2)->array()->cellText(row7, OptionsStep::ColRemoteCommand), u"PUNCH"_s);
        QCOMPARE(d.w->State.ReceiveMachineList, u"3, 5, 7"_s);
        QVERIFY(d.type(d.options(2), row7, OptionsStep::ColDirectory, m_programs));
        d.next();
        // Machine 3 had a row without receive values: no "SAVE" default.
        QCOMPARE(d.options(3)->array()->cellText(d.row(3, 3), OptionsStep::ColRemoteCommand), QString());
        QCOMPARE(d.options(3)->array()->cellText(d.row(3, 7), OptionsStep::ColRemoteCommand), u"SAVE"_s);
        // Disabling a sender reloads the send step.
        d.back();
        d.back();
        d.setEnabled(3, false);
        d.next();
        QCOMPARE(d.w->State.SendMachineList, u"5, 7"_s);
        QCOMPARE(d.options(2)->array()->cellText(d.row(2, 7), OptionsStep::ColRemoteCommand), u"LOAD"_s);
        QVERIFY(m_messages.isEmpty());
        // A step whose data cannot be read returns to the step before it.
        QVERIFY(d.type(d.options(2), d.row(2, 7), OptionsStep::ColDirectory, m_programs));
        QS_EXEC(*other(), u"ALTER TABLE T_DNC_MPPC DROP COLUMN RECV_DIRECTORY"_s);
        d.next();
        QCOMPARE(m_messages.size(), 1);
        QCOMPARE(d.step(), 2);
        QCOMPARE(d.w->windowTitle(), GetMessageText(134, ApplicationTitle()));
    }

    // Finish refused: one message, nothing written (or, when only the
    // setting failed, the station but not the setting), the wizard stays.
    // Once the cause is gone Finish writes exactly the rows of machines 3
    // "Send" and 7 "Both" (5 disabled) and leaves the other station's alone.
    void finishRefused_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("cause");
        QTest::addColumn<QString>("folder");  // typed as machine 7's receive folder; @ = the test's folder
        QTest::addColumn<QString>("message"); // part of the one message
        QTest::addColumn<int>("step");        // where the wizard stays
        QTest::newRow("delete") << u"sqlite"_s << u"DELETE"_s << u"@/programs/"_s << GetMessageText(130) << 3;
        QTest::newRow("second row") << u"sqlite"_s << u"INSERT"_s << u"@/programs/"_s << u"MACHINE_ID 7"_s << 3;
        // A constraint checked only at the end of the transaction.
        QTest::newRow("postgresql, commit") << u"postgresql"_s << u"COMMIT"_s << u"@/programs/"_s
                                            << u"could not be committed"_s << 3;
        QTest::newRow("receive folder empty") << u"sqlite"_s << u"folder"_s << QString() << GetMessageText(152) << 3;
        QTest::newRow("receive folder missing") << u"sqlite"_s << u"folder"_s << u"@/gone"_s
                                                << u"The Directory @/gone does not exist."_s << 3;
        QTest::newRow("receive folder an alias") << u"sqlite"_s << u"folder"_s << u"@/link"_s
                                                 << u"The directory @/link is an Alias directory, so you cannot"_s << 3;
        QTest::newRow("machine removed meanwhile")
            << u"sqlite"_s << u"removed"_s << u"@/programs/"_s << u"MACHINE_ID 7 is no longer in the database"_s << 1;
        if (QOperatingSystemVersion::currentType() != QOperatingSystemVersion::Windows)
            QTest::newRow("settings not writable") << u"sqlite"_s << u"settings"_s << u"@/programs/"_s << QString() << 3;
    }
    void finishRefused()
    {
        QFETCH(QString, backend);
        QFETCH(QString, cause);
        QFETCH(QString, folder);
        QFETCH(QString, message);
        QFETCH(int, step);
        if (folder.endsWith(u"/link"_s) && !SystemHasSymbolicLinks())
            QSKIP("no symbolic links here");
        folder.replace(u"@"_s, m_home.path());
        message.replace(u"@"_s, m_home.path());
        QS_REQUIRE_BACKEND(backend);
        QVERIFY(seed(backend));
        const auto c = other();
        const QString trigger = cause == "DELETE"_L1 ? u"1 = 1"_s : u"NEW.MACHINE_ID = 7"_s;
        if (cause.front().isUpper() && backend == "sqlite"_L1) {
            QS_EXEC(*c, u"CREATE TRIGGER refuse BEFORE %1 ON T_DNC_MPPC WHEN %2 BEGIN SELECT RAISE(ABORT, 'refused'); END"_s
                            .arg(cause, trigger));
        } else if (cause.front().isUpper()) {
            QS_EXEC(*c, u"CREATE FUNCTION refuse() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'refused'; END $$ LANGUAGE plpgsql"_s);
            QS_EXEC(*c, u"CREATE CONSTRAINT TRIGGER refuse AFTER INSERT ON T_DNC_MPPC DEFERRABLE"
                        " INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION refuse()"_s);
        }
        // A folder where the settings file belongs.
        QDir settings(m_home.filePath(u"config/Quorvane/Quorvane Spindrel Client.ini"_s));
        const auto removeFolder = qScopeGuard([&] { settings.removeRecursively(); });
        if (cause == "settings"_L1) {
            QFile::remove(settings.path());
            QVERIFY(QDir().mkpath(settings.path()));
        }
        const QStringList before = rowsOf(GetPCName()), others = rowsOf(u"OTHER"_s);
        QVERIFY(toStationStep());
        d.setEnabled(5, false);
        d.setEnabled(7, true);
        QVERIFY(d.pick(7, StationStep::ColEditMode, 2));
        if (cause == "removed"_L1)
            QS_EXEC(*c, u"DELETE FROM T_DNC_MACHINES WHERE MACHINE_ID = 7"_s);
        const auto toLastStep = [&](const QString &receiveFolder) {
            d.next();
            if (const int s7 = d.row(2, 7); s7 >= 0)
                QVERIFY(d.type(d.options(2), s7, OptionsStep::ColExtension, u"nc"_s)
                        && d.type(d.options(2), s7, OptionsStep::ColDirectory, m_programs));
            d.next();
            if (const int r7 = d.row(3, 7); r7 >= 0 && !receiveFolder.isEmpty())
                QVERIFY(d.type(d.options(3), r7, OptionsStep::ColDirectory, receiveFolder));
        };
        toLastStep(folder);
        QSignalSpy ended(d.w.get(), &frmAdminWizard::unloaded);
        d.finish();
        QCOMPARE(m_messages.size(), 1);
        QVERIFY2(m_messages[0].contains(message), qPrintable(m_messages[0]));
        QCOMPARE(rowsOf(GetPCName()).size(), cause == "settings"_L1 ? 2 : before.size());
        QVERIFY(cause == "settings"_L1 || rowsOf(GetPCName()) == before);
        QCOMPARE(storedDatabase(), u"(none)"_s);
        QVERIFY(d.w->isVisible() && ended.isEmpty());
        QCOMPARE(d.step(), step);
        if (cause == "folder"_L1)
            QCOMPARE(d.options(3)->currentIndex(), d.options(3)->model()->index(d.row(3, 7), OptionsStep::ColDirectory));

        if (cause.front().isUpper())
            QS_EXEC(*c, u"DROP TRIGGER refuse%1"_s.arg(backend == "sqlite"_L1 ? QString() : u" ON T_DNC_MPPC"_s));
        settings.removeRecursively();
        // The file system's root is a folder like any other.
        if (cause == "folder"_L1)
            QVERIFY(d.type(d.options(3), d.row(3, 7), OptionsStep::ColDirectory, QDir::rootPath()));
        if (cause == "removed"_L1)
            toLastStep(m_programs);
        d.finish();
        QCOMPARE(ended.size(), 1);
        QCOMPARE(storedDatabase(), m_db->path());
        // A folder typed ends in the system's separator.
        const QString receive = cause == "folder"_L1 ? QDir::rootPath() : m_programs + u"/"_s;
        const QStringList rows{u"3|1|0|LOAD3|.NC|%1/|NULL|NULL|NULL"_s.arg(m_programs),
                               u"7|2|2|LOAD|.nc|%1|SAVE|NULL|%2"_s.arg(m_programs + QDir::separator(), receive)};
        QCOMPARE(rowsOf(GetPCName()), cause == "removed"_L1 ? before : rows);
        QCOMPARE(rowsOf(u"OTHER"_s), others);
    }

    // Step 0 starts from the stored database; a database without machines
    // keeps Next disabled on step 1; Esc ends without saving.
    void storedDatabaseAndClosing()
    {
        QVERIFY(seed(u"sqlite"_s, 0, true));
        QVERIFY(CRegSettings().SaveUserSetting(u"Settings"_s, u"Database"_s, m_db->path()));
        QVERIFY(d.open());
        QCOMPARE(d.w->databaseStep->txtDatabase->text(), m_db->path());
        d.next();
        QCOMPARE(d.step(), 1);
        QCOMPARE(d.machines()->array()->upperBound(), -1);
        QVERIFY(!d.w->NextButton->isEnabled());
        QSignalSpy ended(d.w.get(), &frmAdminWizard::unloaded);
        QTest::keyClick(d.machines(), Qt::Key_Escape); // as the close box, through done()
        QCOMPARE(ended.size(), 1);
        QCOMPARE(rowsOf(GetPCName()), QStringList());
        QVERIFY(m_messages.isEmpty());
    }
};

QTEST_MAIN(tst_Wizard)
#include "tst_wizard.moc"
