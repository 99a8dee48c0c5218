/*
 * Tests the window-free PacketEditor and GroupEditor directly: their line lists, where clicks and
 * typed text put lines, the sorted keys of brake packets, loading and saving through the playlist
 * file readers, and the limits a list keeps. Packet lines are path{}title, group lines
 * path{}title{}picture, and keys time{}title with a zero-padded time. Most edits depend on the
 * current selection: with a line selected they change it or insert after it, with none they
 * append. Each list records its row changes so a view can follow them.
 */
#include "editors/GroupEditor.h"
#include "editors/PacketEditor.h"

#include "playlist/PlaylistFiles.h"

#include "GeneratedMedia.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ovantis;
using namespace ovantis::test;

TEST(EditorList, ClicksInsertAfterTheSelectionOrAppend)
{
    PacketEditor editor;
    // A folder with or without a trailing slash gives one slash in the path; the title is the file
    // name without its extension.
    editor.ClickFile("/m", "a.mid");
    editor.ClickFile("/m/", "b.mid");
    EXPECT_EQ(editor.clips.Lines(), QStringList({"/m/a.mid{}a", "/m/b.mid{}b"}));
    editor.ClickLine(0);
    editor.ClickFile("/m", "c.mid"); // inserted after the selected first line
    EXPECT_EQ(editor.clips.Lines(), QStringList({"/m/a.mid{}a", "/m/c.mid{}c", "/m/b.mid{}b"}));
    // Select(-1) clears the selection, so the next click appends.
    editor.clips.Select(-1);
    editor.ClickFile("/m", "d.mid"); // none selected: appended, the others unchanged
    EXPECT_EQ(editor.clips.Lines().last(), "/m/d.mid{}d");
    EXPECT_EQ(editor.clips.Lines().size(), 4);

    editor.ClickLine(0);
    // MoveUp on row 0 and MoveDown on the last row change nothing; the selection stays where it
    // was.
    editor.clips.MoveUp();
    EXPECT_EQ(editor.clips.Selected(), 0) << "the first line cannot move up";
    editor.ClickLine(3);
    editor.clips.MoveDown();
    EXPECT_EQ(editor.clips.Selected(), 3) << "the last line cannot move down";
    // From row 3 d moves up to row 2 and stays selected, so Remove takes d and leaves three lines.
    editor.clips.MoveUp();
    EXPECT_EQ(editor.clips.Lines()[2], "/m/d.mid{}d");
    editor.clips.Remove();
    EXPECT_EQ(editor.clips.Lines().size(), 3);
    // Nothing is selected after Remove, so the title makes a new line from the path still in the
    // box, /m/d.mid.
    editor.EditClipTitle("typed"); // none selected: a new line at the end
    EXPECT_EQ(editor.clips.Lines().last(), "/m/d.mid{}typed");

    editor.clips.RemoveAll();
    // README has no dot and is left out; AddAll leaves no line selected.
    editor.AddAll("/m", {"x.mid", "README", "y.wav"});
    EXPECT_EQ(editor.clips.Lines(), QStringList({"/m/x.mid{}x", "/m/y.wav{}y"})) << "names without a dot are left out";
    EXPECT_EQ(editor.clips.Selected(), -1);
}

TEST(PacketEditor, TitlesWithSeparatorsAndSaving)
{
    QTemporaryDir folder;
    PacketEditor editor;
    // With nothing selected, path then title make one line: /m/a.mid{}Live {} encore.
    editor.EditClipPath("/m/a.mid");
    editor.EditClipTitle("Live {} encore");
    editor.ClickLine(0);
    // A clicked line is split at its last separator, so the title box shows only " encore".
    EXPECT_EQ(editor.clipPath, "/m/a.mid{}Live ") << "shown split at the last separator";
    EXPECT_EQ(editor.clipTitle, " encore");
    const QString file = folder.filePath("mylist.ovl");
    // The old file claims 9 clips and 4 keys; after saving, only the one new clip is left.
    WriteFile(file, "[main]\nfiles=9\nbrakes=4\n[file9]\npath=old\n");
    ASSERT_TRUE(editor.SavePacket(file));
    Playlist playlist;
    ASSERT_TRUE(LoadPacketFile(playlist, file));
    EXPECT_EQ(playlist.packets[0].clipCount(), 1) << "an existing file is replaced completely";
    EXPECT_EQ(playlist.packets[0].clips[0].path, "/m/a.mid");
    // Saving splits at the first separator, so the title keeps its own separator.
    EXPECT_EQ(playlist.packets[0].clips[0].text, "Live {} encore") << "saved with the text after the first separator";

    PacketEditor loaded;
    ASSERT_TRUE(loaded.LoadPacket(file));
    EXPECT_EQ(loaded.clips.Lines(), QStringList({"/m/a.mid{}Live {} encore"}));
    // A count that is not a number fails the load, and the list has already been emptied.
    WriteFile(file, "[main]\nfiles=broken\n");
    EXPECT_FALSE(loaded.LoadPacket(file));
    EXPECT_TRUE(loaded.clips.IsEmpty()) << "the list is emptied before the count is read";
}

TEST(PacketEditor, KeysStaySortedAndSaveAsABrakePacket)
{
    QTemporaryDir folder;
    PacketEditor editor;
    editor.ChooseBrakeFile("/m/long.ogg");
    // Added at 30, 10, 20 and stored sorted by time.
    for (const auto& [time, title] : {std::pair{30.0, "Third"}, {10.0, "First"}, {20.0, "Second"}}) {
        editor.sliderValue = time;
        editor.keyTitle = QString::fromLatin1(title);
        editor.AddKey();
    }
    EXPECT_EQ(editor.keys, QStringList({"000010.00{}First", "000020.00{}Second", "000030.00{}Third"}));
    // The slider is still at 20 with the title Second, so this adds a second key at 20.
    editor.AddKey();
    EXPECT_EQ(editor.keys.size(), 4) << "a second key at the same time";
    editor.RemoveKey(); // none selected: nothing
    EXPECT_EQ(editor.keys.size(), 4);
    // Rows are now 10, 20, 20, 30; row 2 is the duplicate 20, and ClickKey returns its time.
    EXPECT_EQ(editor.ClickKey(2), 20.0) << "the duplicate";
    editor.RemoveKey();
    EXPECT_EQ(editor.keys.size(), 3);

    editor.selectedKey = -1;
    editor.EditKeyTitle("nobody");
    EXPECT_EQ(editor.keys[0], "000010.00{}First") << "typing with no key selected changes no key";
    editor.ClickKey(0);
    // Releasing the slider at 25 retimes First, and the list is sorted again: 20, 25, 30.
    editor.SliderReleased(25);
    EXPECT_EQ(editor.keys, QStringList({"000020.00{}Second", "000025.00{}First", "000030.00{}Third"}));

    const QString file = folder.filePath("parts.ovl");
    // The second argument is what plain readers see as the packet's one clip; the brake file and
    // its three keys are what the full load returns.
    ASSERT_TRUE(editor.SaveBrake(file, "/listed/long.ogg"));
    const std::optional<Packet> plain = ReadPacketFile(file, PacketView::Plain);
    ASSERT_TRUE(plain);
    ASSERT_EQ(plain->clipCount(), 1) << "plain readers see one clip";
    EXPECT_EQ(plain->clips[0].path, "/listed/long.ogg") << "[file1] path is the listed file";
    EXPECT_EQ(plain->clips[0].text, "/listed/long.ogg") << "[file1] text is the listed file again";
    Playlist playlist;
    ASSERT_TRUE(LoadPacketFile(playlist, file));
    const Packet& packet = playlist.packets[0];
    EXPECT_TRUE(packet.isBrake);
    ASSERT_EQ(packet.clipCount(), 3) << "loaded back as three parts";
    EXPECT_EQ(packet.brakeFile, "/m/long.ogg");
    EXPECT_EQ(packet.clips[1].time, "000025.00");
    EXPECT_EQ(packet.clips[1].text, "First");

    PacketEditor reloaded;
    // LoadBrake gets back the brake file and the keys exactly as saved.
    ASSERT_TRUE(reloaded.LoadBrake(file));
    EXPECT_EQ(reloaded.brakeFile, "/m/long.ogg");
    EXPECT_EQ(reloaded.keys, editor.keys);
}

TEST(GroupEditor, EntriesWithPicturesRoundTrip)
{
    QTemporaryDir folder;
    const QString group = folder.filePath("g.ovg");
    WriteFile(group, "[main]\nfiles=2\n[file1]\npath=/p/a.ovl\ntext=Title {} with braces\npicture=/pics/a.png\n"
                     "[file2]\npath=/p/b.ovl\ntext=B\npicture={No picture}\n");
    GroupEditor editor;
    ASSERT_TRUE(editor.LoadGroup(group));
    editor.ClickLine(0);
    EXPECT_EQ(editor.packetPath, "/p/a.ovl");
    // A clicked group line is split at its first and last separators, so the title keeps the
    // separator inside it.
    EXPECT_EQ(editor.title, "Title {} with braces") << "the title is everything between the first and the last";
    EXPECT_EQ(editor.picture, "/pics/a.png");
    EXPECT_EQ(editor.entries.Lines()[0], "/p/a.ovl{}Title {} with braces{}/pics/a.png") << "no rewrite while updating";

    const QString saved = folder.filePath("again.ovg");
    ASSERT_TRUE(editor.SaveGroup(saved));
    Playlist before, after;
    WriteFile(folder.filePath("a.ovl"), "[main]\nfiles=0\n");
    GroupEditor reloaded;
    ASSERT_TRUE(reloaded.LoadGroup(saved));
    EXPECT_EQ(reloaded.entries.Lines(), editor.entries.Lines()) << "every title and picture kept";

    editor.entries.Select(-1);
    // With no selection a clicked packet file is appended with its base name as title and the
    // placeholder picture.
    editor.ClickFile("/p", "c.ovl");
    EXPECT_EQ(editor.entries.Lines().last(), "/p/c.ovl{}c{}{No picture}");
    EXPECT_EQ(editor.entries.Lines().size(), 3);
    editor.entries.Select(-1);
    // With no selection a picture makes a new entry from the path and title still in the boxes,
    // here c.ovl and c.
    editor.EditPicture("/pics/new.png"); // a picture with no entry selected: a new entry at the end
    EXPECT_EQ(editor.entries.Lines().last(), "/p/c.ovl{}c{}/pics/new.png");
    EXPECT_EQ(editor.entries.Lines().size(), 4);
}

TEST(Editors, BadFilesStopTheLoadsQuietly)
{
    QTemporaryDir folder;
    QByteArray garbage;
    // 4096 arbitrary non-text bytes for a file that is no packet at all.
    for (int i = 0; i < 4096; ++i)
        garbage.append(char((i * 131) % 256));
    const struct {
        const char* name;
        QByteArray bytes;
        bool write;
    } files[] = {{"broken.ovl", "[main]\nfiles=many\nbrakes=x\n", true},
                 {"garbage.ovl", garbage, true},
                 {"missing.ovl", {}, false}};
    for (const auto& f : files) {
        const QString path = folder.filePath(f.name);
        if (f.write)
            WriteFile(path, f.bytes);
        PacketEditor packets;
        // Each loader starts with one line, to show it empties its list before it gives up.
        packets.clips.Append("/kept.mid{}kept");
        EXPECT_FALSE(packets.LoadPacket(path)) << f.name;
        EXPECT_TRUE(packets.clips.IsEmpty()) << f.name << ": emptied first, then stopped";
        GroupEditor groups;
        groups.entries.Append("/kept.ovl{}kept{}{No picture}");
        EXPECT_FALSE(groups.LoadGroup(path)) << f.name;
        EXPECT_TRUE(groups.entries.IsEmpty()) << f.name << ": emptied first, then stopped";
        PacketEditor brakes;
        brakes.keys << "000001.00{}kept";
        // Its return value is not checked; only the empty key list is.
        brakes.LoadBrake(path); // goes on past failures: no keys, no file
        EXPECT_TRUE(brakes.keys.isEmpty()) << f.name;
    }
}

TEST(PacketEditor, LoadedKeysStandSortedAndAddingKeepsTheSelection)
{
    QTemporaryDir folder;
    const QString file = folder.filePath("hand.ovl");
    WriteFile(file, "[main]\nfile=/m/long.ogg\nbrakes=3\n[brake1]\ntime=000030.00\ntext=C\n"
                    "[brake2]\ntime=000010.00\ntext=A\n[brake3]\ntime=000020.00\ntext=B\n");
    PacketEditor editor;
    ASSERT_TRUE(editor.LoadBrake(file));
    // Keys are sorted on load whatever the order of the brake sections.
    EXPECT_EQ(editor.keys, QStringList({"000010.00{}A", "000020.00{}B", "000030.00{}C"}));

    editor.ClickKey(1);
    editor.sliderValue = 5;
    editor.keyTitle = "early";
    // A key at 5 goes in before B, so the selection moves from row 1 to row 2 and stays on B.
    editor.AddKey();
    ASSERT_EQ(editor.keys.size(), 4);
    ASSERT_EQ(editor.selectedKey, 2) << "still on B, now a line lower";
    EXPECT_EQ(editor.keys[editor.selectedKey], "000020.00{}B");
    editor.sliderValue = 25;
    // A key at 25 goes in after B, so the selected row does not change.
    editor.AddKey(); // after the selected key: it stays where it is
    EXPECT_EQ(editor.keys[editor.selectedKey], "000020.00{}B");
}

TEST(PacketEditor, HugeOrNegativeKeyCountsLoadWithinBounds)
{
    QTemporaryDir folder;
    const struct {
        const char* brakes;
        int keys;
    } cases[] = {{"-1e300", 0}, {"-5", 0}, {"2.7", 2}, {"1e300", 32767}};
    for (const auto& c : cases) {
        const QString file = folder.filePath("k.ovl");
        WriteFile(file, QByteArray("[main]\nbrakes=") + c.brakes + "\n");
        PacketEditor editor;
        editor.LoadBrake(file);
        EXPECT_EQ(editor.keys.size(), c.keys) << c.brakes;
    }
}

TEST(PacketEditor, TheMediaPatternListsExactlyTheCountedTypes)
{
    QTemporaryDir folder;
    const struct {
        const char* types;
        const char* pattern;
    } cases[] = {
        {"[types]\nnum=2\nfile0=mid\nfile1=wav\nfile2=avi\n", "*.mid;*.wav"},
        {"[types]\nnum=0\nfile0=mid\n", ""},
        {"[types]\nfile0=mid\n", ""},
        {"[types]\nnum=-1e300\nfile0=mid\n", ""},
    };
    for (const auto& c : cases) {
        const QString settings = folder.filePath("ovplayer.ini");
        WriteFile(settings, c.types);
        EXPECT_EQ(PacketEditorMediaPattern(settings).toStdString(), c.pattern) << c.types;
    }
}

TEST(GroupEditor, NoLineIsRewrittenWhileTheBoxesAreUpdated)
{
    GroupEditor editor;
    editor.entries.Append("/p/a.ovl{}A{}{No picture}");
    editor.ClickLine(0);
    // While updating is set, typed titles and pictures change no line; once it is cleared, the
    // next edit writes the boxes, picture included.
    editor.updating = true; // as while a click copies a line into the boxes
    editor.EditTitle("half-copied");
    editor.EditPicture("/pics/p.png");
    EXPECT_EQ(editor.entries.Lines(), QStringList({"/p/a.ovl{}A{}{No picture}"}));
    editor.updating = false;
    editor.EditTitle("typed");
    EXPECT_EQ(editor.entries.Lines(), QStringList({"/p/a.ovl{}typed{}/pics/p.png"}));
}

TEST(EditorList, AListHoldsWhatAPacketCanCountAndRefusesTheRest)
{
    PacketEditor packets;
    GroupEditor groups;
    QStringList names;
    // 32770 names plus README: 32767 fit, three are refused, and README is not counted because it
    // has no dot.
    for (int i = 0; i < 32770; ++i)
        names << QStringLiteral("f%1.ovl").arg(i);
    names << "README";
    EXPECT_EQ(packets.AddAll("/m", names), 3) << "three files did not fit";
    EXPECT_EQ(groups.AddAll("/m", names), 3);
    EXPECT_EQ(packets.clips.Lines().size(), EditorList::kMostLines);
    EXPECT_EQ(groups.entries.Lines().size(), EditorList::kMostLines);
    EXPECT_EQ(packets.clips.Lines().last(), "/m/f32766.ovl{}f32766");

    // Every way of adding a line is refused on a full list, and nothing changes.
    const QStringList before = packets.clips.Lines();
    // On a full list every way of adding a line returns false and leaves the lines as they were.
    EXPECT_FALSE(packets.ClickFile("/m", "one more.ovl"));
    EXPECT_FALSE(packets.EditClipTitle("typed with nothing selected"));
    EXPECT_FALSE(packets.clips.Append("x{}y"));
    EXPECT_FALSE(groups.ClickFile("/m", "one more.ovl"));
    EXPECT_FALSE(groups.EditPicture("/p/a.png"));
    EXPECT_EQ(packets.clips.Lines(), before);
    // A selected line may still be edited.
    packets.ClickLine(5);
    // Editing a selected line adds no line, so it is still allowed.
    EXPECT_TRUE(packets.EditClipTitle("retitled"));
    EXPECT_EQ(packets.clips.Lines()[5], "/m/f5.ovl{}retitled");

    // Saved and read back whole.
    QTemporaryDir folder;
    // The full list is saved and read back with all 32767 clips.
    ASSERT_TRUE(packets.SavePacket(folder.filePath("full.ovl")));
    const std::optional<Packet> read = ReadPacketFile(folder.filePath("full.ovl"));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->clipCount(), EditorList::kMostLines);
}

TEST(EditorList, EachEditTellsTheViewWhichRowsChanged)
{
    PacketEditor editor;
    editor.AddAll("/m", {"a.mid", "b.mid", "c.mid"});
    // Take() returns the recorded changes and clears them, so AddAll's records are dropped here.
    editor.clips.Changes().Take();
    editor.ClickLine(1);
    editor.EditClipTitle("B");
    editor.clips.MoveDown();
    // Remove takes row 2, where MoveDown has just put the selected line.
    editor.clips.Remove();
    const std::vector<ListChange> changes = editor.clips.Changes().Take();
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes[0].kind, ListChange::Kind::Set);
    EXPECT_EQ(changes[0].row, 1);
    EXPECT_EQ(changes[1].kind, ListChange::Kind::Move);
    EXPECT_EQ(changes[1].to, 2);
    EXPECT_EQ(changes[2].kind, ListChange::Kind::Remove);
    EXPECT_EQ(changes[2].row, 2);

    // A key's title typed in place rewrites its row; a new time moves it.
    editor.sliderValue = 10;
    // keyTitle was never set, so both keys get empty titles: 10 and 20.
    editor.AddKey();
    editor.sliderValue = 20;
    editor.AddKey();
    editor.keyChanges.Take();
    editor.ClickKey(0);
    editor.EditKeyTitle("first");
    std::vector<ListChange> keyChanges = editor.keyChanges.Take();
    ASSERT_EQ(keyChanges.size(), 1u);
    EXPECT_EQ(keyChanges[0].kind, ListChange::Kind::Set);
    // Retiming the first key to 30 puts it last, recorded as a removal and an insertion.
    editor.SliderReleased(30);
    EXPECT_EQ(editor.keys, QStringList({"000020.00{}", "000030.00{}first"}));
    EXPECT_EQ(editor.keyChanges.Take().size(), 2u) << "removed and put at its place";
}
