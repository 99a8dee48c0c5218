// The wizard window driven off screen through its buttons, with the questions it asks
// answered by the test.
#include "wizard/DiscWizard.h"
#include "wizard/WizardDialogs.h"

#include "media/VideoArea.h"
#include "profile/Profile.h"

#include "GeneratedMedia.h"
#include "TempFolder.h"
#include "WaitFor.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <deque>

using namespace ovantis;
using namespace ovantis::disc;

namespace {

// Scripted user for the wizard. Texts it shows and prompts it asks are recorded in order. Answers
// and files are queues read from the front, so a test fills them in the order the wizard will ask.
struct Answers {
    QStringList informed;
    QStringList asked;
    std::deque<QString> answers; // a prompt with none left is cancelled
    // PickFile and PickSaveName both take from this queue, so one queue serves both kinds of pick
    // in the order they happen.
    std::deque<QString> files;
};

class AnsweringDialogs final : public WizardDialogs {
public:
    explicit AnsweringDialogs(Answers& answers) : answers_(answers) {}
    void Inform(const QString& text) override { answers_.informed << text; }
    std::optional<QString> Ask(const QString& prompt, const QString& defaultText) override
    {
        // Prompt and default are kept as one "prompt|default" string, so a test checks both at
        // once, e.g. "Enter clip name|song" when the clip's file is song.wav.
        answers_.asked << prompt + "|" + defaultText;
        if (answers_.answers.empty())
            return std::nullopt;
        const QString answer = answers_.answers.front();
        answers_.answers.pop_front();
        return answer;
    }
    QString PickFile(const QString&) override { return Take(); }
    QString PickSaveName(const QString&) override { return Take(); }

private:
    // Removes and returns the next queued file; with none queued it gives an empty QString rather
    // than failing.
    QString Take()
    {
        if (answers_.files.empty())
            return {};
        QString file = answers_.files.front();
        answers_.files.pop_front();
        return file;
    }
    // Holds the fixture's Answers by reference, so the Answers must outlive the wizard that owns
    // this object.
    Answers& answers_;
};

} // namespace

class DiscWizardTest : public TempFolderTest {
protected:
    // Writes a settings file with the given language and the two file types wav and mid into
    // program/, then makes and shows a wizard over it. Both media sinks are GStreamer fakesinks
    // with sync=true, so previews run against the clock without real output.
    void Open(int language)
    {
        QDir().mkpath(PathOf("program"));
        PutProfileString(u"main", u"language", QString::number(language), PathOf("program/ovplayer.ini"));
        PutProfileString(u"types", u"num", u"2", PathOf("program/ovplayer.ini"));
        PutProfileString(u"types", u"file0", u"wav", PathOf("program/ovplayer.ini"));
        PutProfileString(u"types", u"file1", u"mid", PathOf("program/ovplayer.ini"));
        wizard = std::make_unique<DiscWizard>(PathOf("program/ovplayer.ini"), PathOf("program/"),
                                              std::make_unique<AnsweringDialogs>(answers),
                                              MediaComponent::Sinks{"fakesink sync=true", "fakesink sync=true"});
        wizard->show();
    }
    // Returns the first visible child of the given type with exactly this text. Hidden controls
    // are skipped because several pages carry a button with the same caption, such as "Add". When
    // none matches it adds a non-fatal failure and returns nullptr.
    template <typename Control = QPushButton>
    Control* Find(const QString& text) const
    {
        for (Control* control : wizard->findChildren<Control*>())
            if (control->text() == text && control->isVisible())
                return control;
        ADD_FAILURE() << "no visible control " << text.toStdString();
        return nullptr;
    }
    // A missing button is only reported through Find; nothing is clicked.
    void Click(const QString& text)
    {
        if (auto* button = Find<QAbstractButton>(text))
            button->click();
    }
    // Takes the first line edit whose text is not "533", so that edit is never used as the path
    // box; null when every edit holds that text.
    QLineEdit* PathBox() const
    {
        for (QLineEdit* box : wizard->findChildren<QLineEdit*>())
            if (box->text() != "533")
                return box;
        return nullptr;
    }
    // Counts only visible lists, in findChildren order, so index 0 is the first list of the
    // current page; QList::value gives nullptr for an index out of range.
    QListWidget* VisibleList(int index) const
    {
        QList<QListWidget*> visible;
        for (QListWidget* list : wizard->findChildren<QListWidget*>())
            if (list->isVisible())
                visible << list;
        return visible.value(index);
    }

    // Starts from the first visible "Add" and moves to any visible "Add" further right, ending
    // with the rightmost one. The tests use that one as the button beside the clip list.
    QPushButton* ClipAddButton() const
    {
        QPushButton* clipAdd = Find("Add");
        for (QPushButton* button : wizard->findChildren<QPushButton*>())
            if (button->text() == "Add" && button->isVisible() && button->x() > clipAdd->x())
                clipAdd = button;
        return clipAdd;
    }
    // From the first page to the summary of one packet "Songs" holding one clip of `bytes`.
    void ToSummaryOfOneClip(const QByteArray& bytes)
    {
        // Writing program/autorun/run gives the build system files to copy. The answers are queued
        // before the clicks, group name first and then clip name, as the wizard asks them.
        QDir().mkpath(PathOf("out"));
        WriteBytes("program/autorun/run", "LAUNCHER");
        const QString song = WriteBytes("media/song.wav", bytes);
        Click("Next");
        PathBox()->setText(PathOf("out"));
        Click("Next");
        ASSERT_EQ(wizard->Page(), 2);
        answers.answers = {QString("Songs"), QString("My song")};
        answers.files = {song};
        Click("Add");
        VisibleList(0)->setCurrentRow(0);
        ClipAddButton()->click();
        Click("Next");
        ASSERT_EQ(wizard->Page(), 3);
    }
    // A null list gives an empty result, because the loop condition checks the list first.
    QStringList Lines(QListWidget* list) const
    {
        QStringList lines;
        for (int row = 0; list && row < list->count(); ++row)
            lines << list->item(row)->text();
        return lines;
    }

    // Declared before wizard, so the wizard, whose dialogs refer to answers, is destroyed first.
    Answers answers;
    std::unique_ptr<DiscWizard> wizard;
};

TEST_F(DiscWizardTest, CaptionsFollowTheLanguage)
{
    // Language 2 changes every caption checked here; Back starts disabled because there is no page
    // before the first.
    Open(2);
    for (const char* caption : {"Отмена", "Назад", "Далее", "Сохранить", "Новый проект", "Загрузить проект", "Импортировать группу"})
        EXPECT_TRUE(Find<QAbstractButton>(caption)) << caption;
    ASSERT_TRUE(Find("Назад"));
    EXPECT_FALSE(Find("Назад")->isEnabled());
}

TEST_F(DiscWizardTest, TheFolderPageWantsAPathThatTheTreeShows)
{
    Open(1);
    // The first page needs no input, so one Next reaches the folder page (1).
    Click("Next");
    EXPECT_EQ(wizard->Page(), 1);
    // With the path box still empty, the wizard only informs "No path!" and stays.
    Click("Next");
    EXPECT_EQ(answers.informed, QStringList({"No path!"}));
    EXPECT_EQ(wizard->Page(), 1);
    // A folder that does not exist is refused too, and gives the second "No path!" checked below.
    PathBox()->setText(PathOf("no such folder"));
    Click("Next");
    EXPECT_EQ(wizard->Page(), 1);
    QDir().mkpath(PathOf("out"));
    PathBox()->setText(PathOf("out"));
    // An existing folder moves on to the contents page (2) without a further message.
    Click("Next");
    EXPECT_EQ(answers.informed, QStringList({"No path!", "No path!"}));
    EXPECT_EQ(wizard->Page(), 2);
    // Two Backs return to the first page, where Back is disabled again.
    Click("Back");
    Click("Back");
    EXPECT_EQ(wizard->Page(), 0);
    EXPECT_FALSE(Find("Back")->isEnabled());
}

TEST_F(DiscWizardTest, PacketsAndClipsMadeOnTheContentsPageAreSummedUpAndBuilt)
{
    Open(1);
    QDir().mkpath(PathOf("out"));
    WriteBytes("program/autorun/run", "LAUNCHER");
    // A 3 MiB song, so it adds 3 to the project's used size.
    const QString song = WriteBytes("media/song.wav", QByteArray(3 * 1048576, 's'));
    Click("Next");
    PathBox()->setText(PathOf("out"));
    Click("Next");
    ASSERT_EQ(wizard->Page(), 2);

    // Queued in asking order: the group name, the first clip name, then an empty name for the
    // second clip, which adds nothing. Both clips pick the same song.
    answers.answers = {QString("Songs"), QString("My song"), QString("")};
    answers.files = {song, song};
    Click("Add");                        // a packet
    VisibleList(0)->setCurrentRow(0);
    QPushButton* clipAdd = Find("Add");  // the one beside the clip list
    for (QPushButton* button : wizard->findChildren<QPushButton*>())
        if (button->text() == "Add" && button->isVisible() && button->x() > clipAdd->x())
            clipAdd = button;
    clipAdd->click();                    // a clip named "My song"
    clipAdd->click();                    // a clip whose name is cleared: nothing
    // The group prompt has an empty default, while each clip prompt defaults to the file's base
    // name.
    EXPECT_EQ(answers.asked, QStringList({"Enter group name|", "Enter clip name|song", "Enter clip name|song"}));
    // usedSize starts at 3 and adds the clip's 3 MB: 3 + 3 = 6. 6 of 650 is about 0.9 %, shown as
    // "1%".
    EXPECT_EQ(wizard->Project().usedSize, 6);
    ASSERT_EQ(wizard->Project().packets.size(), 1u);
    EXPECT_EQ(wizard->Project().packets[0].clips.size(), 1u);
    EXPECT_TRUE(Find<QLabel>("1%"));

    Click("Next");
    ASSERT_EQ(wizard->Page(), 3);
    QStringList summary;
    for (int row = 0; row < VisibleList(0)->count(); ++row)
        summary << VisibleList(0)->item(row)->text();
    // The summary is a tree: the root line, then each packet with its clips below it.
    EXPECT_EQ(summary, QStringList({"!Ovantis!", "|-- Songs", "   |- My song"}));
    // The same 6 MB, set against the 650 MB size.
    EXPECT_TRUE(Find<QLabel>("Use 6MB of 650MB"));

    bool finished = false;
    QObject::connect(wizard.get(), &DiscWizard::BuildFinished, [&] { finished = true; });
    // On the summary page Next starts the build. BuildFinished was connected beforehand, so the
    // signal cannot be missed.
    Click("Next");
    ASSERT_TRUE(test::WaitFor([&] { return finished; }));
    // Lets events queued at the end of the build reach the widgets before they are read.
    test::RunEvents(50);
    // After the build, the path box shows the target with a trailing slash.
    EXPECT_EQ(PathBox()->text(), PathOf("out") + "/");
    QListWidget* log = VisibleList(0);
    ASSERT_TRUE(log);
    QStringList lines;
    for (int row = 0; row < log->count(); ++row)
        lines << log->item(row)->text();
    // Only program/autorun/run was written, so the log also carries the missing-installer warning.
    EXPECT_EQ(lines.mid(0, 4), QStringList({"Create directory", "Copy system files", "Copy packet 1", "Done"}));
    EXPECT_TRUE(lines.contains("Warning: no installer, the disc has no setup.deb"))
        << lines.join('\n').toStdString();
    EXPECT_TRUE(Find("Ok")->isEnabled());
    // The progress bar ends at its maximum.
    EXPECT_EQ(wizard->findChild<QProgressBar*>()->value(), wizard->findChild<QProgressBar*>()->maximum());
    // The clip lands as clips/<packet>/<clip> with its source extension, here 1/1.wav, at full
    // size.
    EXPECT_EQ(ReadBytes(PathOf("out/clips/1/1.wav")).size(), 3 * 1048576);
}

TEST_F(DiscWizardTest, ADoubleClickedPartPlaysThePacketsFileFromItsPosition)
{
    Open(1);
    const QString live = PathOf("media/live.wav");
    QDir().mkpath(PathOf("media"));
    ASSERT_TRUE(test::MakeWav(live, 3.0));
    QDir().mkpath(PathOf("out"));
    Click("Next");
    PathBox()->setText(PathOf("out"));
    Click("Next");
    ASSERT_EQ(wizard->Page(), 2);
    // Checking Brake before Add makes the new packet hold one file, whose clips are positions in
    // it, as the double-click below shows.
    Find<QCheckBox>("Brake")->setChecked(true);
    // In asking order: the packet name, the part's start in seconds (checked below as position ≥
    // 1.5) and the part's name. The one queued file is the packet's.
    answers.answers = {QString("Live"), QString("1.5"), QString("Second half")};
    answers.files = {live};
    Click("Add");
    VisibleList(0)->setCurrentRow(0);
    QPushButton* clipAdd = Find("Add");
    for (QPushButton* button : wizard->findChildren<QPushButton*>())
        if (button->text() == "Add" && button->isVisible() && button->x() > clipAdd->x())
            clipAdd = button;
    clipAdd->click();
    QListWidget* clips = VisibleList(1);
    ASSERT_EQ(clips->count(), 1);
    clips->setCurrentRow(0);
    // Emitting itemDoubleClicked directly sends what a double-click on the row would.
    emit clips->itemDoubleClicked(clips->item(0));
    // Playback starts asynchronously, so the test waits for kRunning before reading the file name
    // and position.
    ASSERT_TRUE(test::WaitFor([&] { return wizard->Preview().CurrentState() == kRunning; }));
    EXPECT_EQ(wizard->Preview().FileName(), live);
    EXPECT_GE(wizard->Preview().CurrentPosition(), 1.5);
    for (QWidget* area : wizard->findChildren<VideoArea*>())
        EXPECT_FALSE(area->isVisible()) << "a sound without picture shows no picture area";
    // Leaving the page must stop the preview.
    Click("Back");
    EXPECT_NE(wizard->Preview().CurrentState(), kRunning) << "leaving the page stops the preview";
}

TEST_F(DiscWizardTest, DuringTheBuildOnlyOkCanBeUsed)
{
    Open(1);
    // An 8 MiB clip, so the build runs for a while.
    ToSummaryOfOneClip(QByteArray(8 << 20, 's'));
    QPushButton* next = Find("Next");
    bool finished = false;
    QObject::connect(wizard.get(), &DiscWizard::BuildFinished, [&] { finished = true; });
    // The second click comes while the first build runs. The log checks below count one of each
    // line to show no second build started.
    next->click();
    next->click(); // a second build is refused
    for (const char* caption : {"Cancel", "Back", "Next", "Save project"})
        EXPECT_FALSE(Find(caption)->isEnabled()) << caption << " is usable during the build";
    // close() returns false, so the window stays shown.
    EXPECT_FALSE(wizard->close()) << "Close is refused while the build runs";
    EXPECT_TRUE(wizard->isVisible());
    // Escape triggers "Save project", which is disabled during the build, so the queued name is
    // never used and during.dmj is not written.
    answers.files = {PathOf("during.dmj")};
    QTest::keyClick(wizard.get(), Qt::Key_Escape); // "Save project" with it
    ASSERT_TRUE(test::WaitFor([&] { return finished; }));
    test::RunEvents(50);
    const QStringList log = Lines(VisibleList(0));
    EXPECT_EQ(log.count("Done"), 1) << log.join('\n').toStdString();
    EXPECT_EQ(log.count("Create directory"), 1);
    // No second packet folder appears, so the second click built nothing.
    EXPECT_FALSE(QFileInfo::exists(PathOf("out/clips/2")));
    EXPECT_FALSE(QFileInfo::exists(PathOf("during.dmj")));

    // Tab goes round the page's own controls; the four buttons below it are out of reach.
    QPushButton* ok = Find("Ok");
    ASSERT_TRUE(ok->isEnabled());
    wizard->activateWindow();
    ok->setFocus();
    test::RunEvents(20);
    // After each of eight presses, focus may rest on Ok or on a control that is not a push button.
    // The message is built only on failure, when focused is a push button other than Ok.
    for (int press = 0; press < 8; ++press) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : wizard.get(), Qt::Key_Tab);
        auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
        EXPECT_TRUE(!focused || focused == ok) << focused->text().toStdString() << " took the focus";
    }
    for (const char* caption : {"Cancel", "Back", "Next", "Save project"})
        EXPECT_FALSE(Find(caption)->isEnabled()) << caption << " is usable after the build";
    // Once the build has finished, close() succeeds even though the four buttons stay disabled.
    EXPECT_TRUE(wizard->close()) << "once the build has ended";
}

TEST_F(DiscWizardTest, EscapePressesSaveProject)
{
    Open(1);
    // The save-name picker returns this path when Escape presses "Save project".
    answers.files = {PathOf("escaped.dmj")};
    // The window is activated so the key reaches it as a user's would. The events run afterwards
    // let the save complete before the file is checked.
    wizard->activateWindow();
    test::RunEvents(20);
    QTest::keyClick(wizard.get(), Qt::Key_Escape);
    test::RunEvents(300);
    EXPECT_TRUE(QFileInfo::exists(PathOf("escaped.dmj")));
    EXPECT_TRUE(wizard->isVisible()) << "Escape does not close the window";
}

TEST_F(DiscWizardTest, LoadingAProjectTwiceShowsItsSizeOnce)
{
    Open(1);
    WriteBytes("media/a.wav", QByteArray(5 << 20, 'a'));
    WriteBytes("media/live.wav", QByteArray(10 << 20, 'l'));
    // A two-packet project. A is plain, with clip a of 5 MB. Live is a brake packet over live.wav
    // (10 MB) with one part of size 0. usedSize is 3 + 5 + 10 = 18.
    const QString project = WriteBytes("p.dmj", "[main]\npath=\nsize=650\nnum=2\n"
                                                "1name=A\n1num=1\n1brake=False\n2name=Live\n2num=1\n2brake=True\n"
                                                "2file=" + QFile::encodeName(PathOf("media/live.wav")) + "\n"
                                                "[1]\n1name=a\n1file=" + QFile::encodeName(PathOf("media/a.wav")) +
                                                "\n1size=5\n[2]\n1name=Part\n1time=10\n1size=0\n");
    Find<QRadioButton>("Load project")->click();
    // Each load must replace the project rather than add to it, so both loads give 18 and two
    // packets.
    for (int load = 1; load <= 2; ++load) {
        answers.files = {project};
        Click("Select");
        EXPECT_EQ(wizard->Project().usedSize, 3 + 5 + 10) << "load " << load;
        EXPECT_EQ(wizard->Project().packets.size(), 2u);
    }
    // A group of one packet whose list names media/a.wav relative to the temp folder, with
    // picture=1.
    const QString group = WriteBytes("g.ovg", "[main]\nfiles=1\n[file1]\npath=a.ovl\ntext=A\npicture=1\n");
    WriteBytes("a.ovl", "[main]\nfiles=1\n[file1]\npath=media/a.wav\ntext=a\n");
    Find<QRadioButton>("Import group")->click();
    for (int import = 1; import <= 2; ++import) {
        answers.files = {group};
        QList<QPushButton*> selects;
        // The import's Select is the lowest of the Select buttons by y, since the load and import
        // choices each have one.
        for (QPushButton* button : wizard->findChildren<QPushButton*>())
            if (button->text() == "Select")
                selects << button;
        std::sort(selects.begin(), selects.end(), [](auto* a, auto* b) { return a->y() < b->y(); });
        selects.last()->click();
        // Importing replaces the loaded project: 3 + 5 = 8 and one packet, on both imports.
        EXPECT_EQ(wizard->Project().usedSize, 3 + 5) << "import " << import;
        ASSERT_EQ(wizard->Project().packets.size(), 1u);
        EXPECT_EQ(wizard->Project().packets[0].picture, "") << "a bare number is no picture";
    }
}
