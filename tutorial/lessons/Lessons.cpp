/*
 * Builds the six tutorial lessons as tables of steps and looks them up by lesson and step. Each
 * lesson function returns a Script whose rows give an inclusive range of step numbers, counted
 * from 1, and the actions carried out on each step of that range. Points are given in the
 * window-relative forms of ScriptPoint, to be turned into screen positions at run time.
 * LessonScript builds all six once and hands out references, LastStep reads where a script ends,
 * and RowOfStep finds the row holding a step, so a caller can walk a lesson from step 1 to
 * LastStep.
 */
#include "Lessons.h"

namespace ovantis::tutorial {
namespace {

// Where the controls of the pickers and of the disc builder's wizard are, in pixels of their
// client areas. Rows of list boxes are found through the rows' height at run time.
namespace picker {
// Top of the file list's frame in the picker's client area; Row counts whole and fractional rows
// below the first row's top, so Row(0.5) is the middle of the first row and Row(1.5) the middle of
// the second.
inline constexpr double kListTop = 8;
// Every point made here shares x = 296; `below` shifts it in pixels, so Row(1, -4) lies 4 pixels
// above the boundary between the first and second rows and Row(1, 4) 4 pixels below it.
inline ScriptPoint Row(double row, double below = 0) { return ListRow(Place::Picker, 296, kListTop, row, below); }
// The picker's OK button in client-area pixels; lessons 1, 2 and 5 close the picker with it.
inline ScriptPoint Ok() { return Picker(288, 308); }
} // namespace picker

namespace wizard {
// DiscMakerLesson clicks this one point on successive pages, so it stands for Next on each of
// them.
inline ScriptPoint Next() { return Wizard(366, 340); }
// The box into which DiscMakerLesson pastes the temp folder's path from the clipboard.
inline ScriptPoint PathBox() { return Wizard(340, 95); }
// Opens the prompt that takes the new packet's name, typed at steps 165 to 175.
inline ScriptPoint AddPacket() { return Wizard(185, 232); }
// The middle (0.5 rows) of the first row of the packet list whose frame's top is 54 pixels down;
// it picks the packet named at step 180.
inline ScriptPoint FirstPacket() { return ListRow(Place::DiscWizard, 200, 54, 0.5); }
// Opens the picker; each clip is then chosen with picker::Row and named at a prompt.
inline ScriptPoint AddClip() { return Wizard(397, 232); }
// On the same y = 340 as Next, 133 pixels further right.
inline ScriptPoint OkOfLastPage() { return Wizard(499, 340); }
} // namespace wizard

// Lesson 0: plays a list entry by double click, pauses, resumes, stops, plays a second entry,
// drags the position slider while paused, resumes, then types two letters into the find box and
// runs the search.
Script MainWindowLesson()
{
    // All points are in MainWindow terms, so they follow the main window if it has moved; pause,
    // play, stop and play2 lie on one button row at y = 370.
    const ScriptPoint list(Main(170, 170)), pause(Main(100, 370)), play(Main(80, 370)), stop(Main(120, 370)),
        otherRow(Main(120, 150)), findBox(Main(82, 100)), find(Main(182, 100)), play2(Main(82, 370));
    // The position slider is pressed on its thumb, wherever the playing has taken it (the
    // design's (15, 345) for a thumb near the start), and dragged by 24 pixels; the hold after
    // it stands 42 pixels right of the press, as (57, 345) does.
    const ScriptPoint thumb(OnThumb(0, 345)), afterDrag(OnThumb(42, 345));
    // The slider drag presses at step 151, nudges 3 pixels on each of the 8 steps 152 to 159 for
    // its 24 pixels, and releases at 160. PressKey passes 'I' and 'D' as their own character
    // codes, since letters have no constant beside kEnterKey and kEndKey; they go to the find box
    // clicked at step 195.
    return {
        {1, 30, {GlideFromTo(Centre(), list)}},
        {31, 34, {HoldAt(list)}},
        {35, 35, {DoubleClickAt(list)}},
        {36, 39, {HoldAt(list)}},
        {40, 54, {GlideFromTo(list, Main(95, 365))}},
        {55, 59, {HoldAt(pause)}},
        {60, 60, {ClickAt(pause)}},
        {61, 64, {HoldAt(pause)}},
        {65, 69, {GlideFromTo(pause, play)}},
        {70, 74, {HoldAt(play)}},
        {75, 75, {ClickAt(play)}},
        {76, 80, {HoldAt(play)}},
        {81, 85, {GlideFromTo(play, stop)}},
        {86, 90, {HoldAt(stop)}},
        {91, 91, {ClickAt(stop)}},
        {92, 95, {HoldAt(stop)}},
        {96, 108, {GlideFromTo(stop, Main(120, 175))}},
        {109, 114, {HoldAt(otherRow)}},
        {115, 115, {DoubleClickAt(otherRow)}},
        {116, 120, {HoldAt(otherRow)}},
        {121, 135, {GlideFromTo(otherRow, Main(100.5, 370))}},
        {136, 139, {HoldAt(pause)}},
        {140, 140, {ClickAt(pause)}},
        {141, 144, {HoldAt(pause)}},
        {145, 149, {GlideFromTo(pause, thumb)}},
        {150, 150, {HoldAt(thumb)}},
        {151, 151, {PressLeft()}},
        {152, 159, {NudgeBy(3, 0)}},
        {160, 160, {ReleaseLeft()}},
        {161, 164, {HoldAt(afterDrag)}},
        {165, 169, {GlideFromTo(afterDrag, play2)}},
        {170, 174, {HoldAt(play2)}},
        {175, 175, {ClickAt(play2)}},
        {176, 179, {HoldAt(play2)}},
        {180, 190, {GlideFromTo(play2, findBox)}},
        {191, 194, {HoldAt(findBox)}},
        {195, 195, {ClickAt(findBox)}},
        {196, 199, {HoldAt(findBox)}},
        {200, 200, {PressKey('I', Place::MainWindow)}},
        {201, 201, {PressKey('D', Place::MainWindow)}},
        {202, 205, {HoldAt(findBox)}},
        {206, 215, {GlideFromTo(findBox, find)}},
        {216, 219, {HoldAt(find)}},
        {220, 220, {ClickAt(find)}},
        {221, 224, {ClickAt(find), HoldAt(find)}},
        {225, 239, {GlideFromTo(find, Centre())}},
        {240, 245, {HoldAt(Centre())}},
    };
}

// Lessons 1 and 2 open the picker from a button of the main window; lesson 1 drags over the
// first two rows of its file list, lesson 2 clicks the first.
Script OpeningClipsLesson()
{
    const ScriptPoint button(Main(20, 70)), firstRow(picker::Row(1, -4)), secondRow(picker::Row(1, 4)),
        ok(picker::Ok());
    // The press at step 75 lands on firstRow; the 4 nudges of 2 pixels at steps 76 to 79 move the
    // pointer 8 pixels down, from 4 above the row boundary to 4 below it, which is secondRow,
    // before the release at 80, so the drag spans both rows.
    return {
        {1, 30, {GlideFromTo(Centre(), button)}},
        {31, 34, {HoldAt(button)}},
        {35, 35, {ClickAt(button)}},
        {36, 40, {HoldAt(button)}},
        {41, 70, {GlideFromTo(button, firstRow)}},
        {71, 74, {HoldAt(firstRow)}},
        {75, 75, {PressLeft()}},
        {76, 79, {NudgeBy(0, 2)}},
        {80, 80, {ReleaseLeft()}},
        {81, 85, {HoldAt(secondRow)}},
        {86, 100, {GlideFromTo(secondRow, ok)}},
        {101, 104, {HoldAt(ok)}},
        {105, 105, {ClickAt(ok)}},
        {106, 114, {HoldAt(ok)}},
        {115, 120, {GlideFromTo(ok, Centre())}},
        {121, 130, {HoldAt(Centre())}},
    };
}

// Lesson 2: opens the picker from the button at (40, 70), clicks the middle of the first row once
// and confirms with OK.
Script OpeningPacketsLesson()
{
    const ScriptPoint button(Main(40, 70)), firstRow(picker::Row(0.5)), ok(picker::Ok());
    return {
        {1, 30, {GlideFromTo(Centre(), button)}},
        {31, 34, {HoldAt(button)}},
        {35, 35, {ClickAt(button)}},
        {36, 40, {HoldAt(button)}},
        {41, 70, {GlideFromTo(button, firstRow)}},
        {71, 74, {HoldAt(firstRow)}},
        {75, 75, {ClickAt(firstRow)}},
        {76, 79, {HoldAt(firstRow)}},
        {80, 94, {GlideFromTo(firstRow, ok)}},
        {95, 100, {HoldAt(ok)}},
        {101, 101, {ClickAt(ok)}},
        {102, 110, {HoldAt(ok)}},
        {111, 120, {GlideFromTo(ok, Centre())}},
        {121, 130, {HoldAt(Centre())}},
    };
}

// Lesson 3: opens the packet editor from the first item of a button's menu, retitles the second
// and then the first file through the title box's select-all and typed text, then clicks moveUp
// and OK.
Script CreatingPacketsLesson()
{
    // Editor points are offsets from the centre of a 640 x 480 screen with the dialog centred on
    // it, so negative x lies left of that centre; MenuItem(10, 0) is item 0 of the menu, 10 pixels
    // right of the click that opened it.
    const ScriptPoint button(Main(70, 70)), packetItem(MenuItem(10, 0)), secondFile(Editor(-120, 50)),
        firstFile(Editor(-120, 36)), titleBox(Editor(20, 85)), selectAll(ContextMenu(kSelectAllItem)),
        moveUp(Editor(50, 106)), ok(Editor(-100, 216));
    // TypeText sends one character per step, so each range matches its text: 140 to 145 is six
    // steps for the six characters of MIDI 2, and 225 to 230 the same for MIDI 1; a changed text
    // needs its range changed to match. The right-clicks at 110 and 195 open the title box's own
    // context menu, whose item 0 is select-all.
    return {
        {1, 30, {GlideFromTo(Centre(), button)}},
        {31, 34, {HoldAt(button)}},
        {35, 35, {ClickAt(button)}},
        {36, 39, {HoldAt(button)}},
        {40, 44, {GlideFromTo(button, packetItem)}},
        {45, 49, {HoldAt(packetItem)}},
        {50, 50, {ClickAt(packetItem)}},
        {51, 55, {HoldAt(packetItem)}},
        {56, 80, {GlideFromTo(packetItem, secondFile)}},
        {81, 84, {HoldAt(secondFile)}},
        {85, 85, {ClickAt(secondFile)}},
        {86, 89, {HoldAt(secondFile)}},
        {90, 105, {GlideFromTo(secondFile, Editor(20, 90))}},
        {106, 109, {HoldAt(titleBox)}},
        {110, 110, {RightClick()}},
        {111, 120, {HoldAt(titleBox)}},
        {121, 130, {GlideFromTo(titleBox, selectAll)}},
        {131, 134, {HoldAt(selectAll)}},
        {135, 135, {ClickAt(selectAll)}},
        {136, 139, {HoldAt(selectAll)}},
        {140, 145, {TypeText("MIDI 2", Place::PacketEditor)}},
        {146, 149, {HoldAt(selectAll)}},
        {150, 165, {GlideFromTo(selectAll, Editor(-120, 35))}},
        {166, 169, {HoldAt(firstFile)}},
        {170, 170, {ClickAt(firstFile)}},
        {171, 174, {HoldAt(firstFile)}},
        {175, 190, {GlideFromTo(firstFile, Editor(20, 86))}},
        {191, 194, {HoldAt(titleBox)}},
        {195, 195, {RightClick()}},
        {196, 205, {HoldAt(titleBox)}},
        {206, 215, {GlideFromTo(titleBox, selectAll)}},
        {216, 219, {HoldAt(selectAll)}},
        {220, 220, {ClickAt(selectAll)}},
        {221, 224, {HoldAt(selectAll)}},
        {225, 230, {TypeText("MIDI 1", Place::PacketEditor)}},
        {231, 234, {HoldAt(selectAll)}},
        {235, 245, {GlideFromTo(selectAll, Editor(50, 115))}},
        {246, 249, {HoldAt(moveUp)}},
        {250, 250, {ClickAt(moveUp)}},
        {251, 254, {HoldAt(moveUp)}},
        {255, 270, {GlideFromTo(moveUp, Editor(-100, 211))}},
        {271, 274, {HoldAt(ok)}},
        {275, 275, {ClickAt(ok)}},
        {276, 285, {HoldAt(ok)}},
        {286, 300, {GlideFromTo(ok, Centre())}},
        {301, 305, {HoldAt(Centre())}},
    };
}

// Lesson 4: opens Options from the first item of the menu under the button at (100, 70), visits
// three pages, adds the extension QRT to the type list, removes the list's last entry, then closes
// with OK.
Script OptionsLesson()
{
    // The three page tabs lie 42 pixels apart down the left side, at y = -80, -38 and 4 from the
    // centre; extensionBox and add share y = -66.
    const ScriptPoint button(Main(100, 70)), optionsItem(MenuItem(10, 0)), playingPage(Options(-170, -80)),
        programPage(Options(-170, -38)), filePage(Options(-170, 4)), extensionBox(Options(30, -66)),
        add(Options(110, -66)), typeList(Options(-40, -72)), remove(Options(110, -46)), ok(Options(-170, 54));
    // The glide at 55 to 75 starts at Main(110, 70), the x at which MenuItem(10, 0) placed the
    // clicked item, 10 pixels right of the button. At step 185 the click on the type list is
    // followed in the same step by End, which in a list box goes to the last entry, before Remove
    // is clicked at 210. QRT takes the three steps 140 to 142.
    return {
        {1, 30, {GlideFromTo(Centre(), button)}},
        {31, 34, {HoldAt(button)}},
        {35, 35, {ClickAt(button)}},
        {36, 39, {HoldAt(button)}},
        {40, 44, {GlideFromTo(button, optionsItem)}},
        {45, 49, {HoldAt(optionsItem)}},
        {50, 50, {ClickAt(optionsItem)}},
        {51, 54, {HoldAt(optionsItem)}},
        {55, 75, {GlideFromTo(Main(110, 70), playingPage)}},
        {76, 79, {HoldAt(playingPage)}},
        {80, 80, {ClickAt(playingPage)}},
        {81, 84, {HoldAt(playingPage)}},
        {85, 90, {GlideFromTo(playingPage, programPage)}},
        {91, 94, {HoldAt(programPage)}},
        {95, 95, {ClickAt(programPage)}},
        {96, 99, {HoldAt(programPage)}},
        {100, 105, {GlideFromTo(programPage, filePage)}},
        {106, 109, {HoldAt(filePage)}},
        {110, 110, {ClickAt(filePage)}},
        {111, 114, {HoldAt(filePage)}},
        {115, 130, {GlideFromTo(filePage, extensionBox)}},
        {131, 134, {HoldAt(extensionBox)}},
        {135, 135, {ClickAt(extensionBox)}},
        {136, 139, {HoldAt(extensionBox)}},
        {140, 142, {TypeText("QRT", Place::OptionsWindow)}},
        {143, 146, {HoldAt(extensionBox)}},
        {147, 155, {GlideFromTo(extensionBox, add)}},
        {156, 159, {HoldAt(add)}},
        {160, 160, {ClickAt(add)}},
        {161, 164, {HoldAt(add)}},
        {165, 180, {GlideFromTo(add, typeList)}},
        {181, 184, {HoldAt(typeList)}},
        {185, 185, {ClickAt(typeList), PressKey(kEndKey, Place::OptionsWindow)}},
        {186, 189, {HoldAt(typeList)}},
        {190, 205, {GlideFromTo(typeList, remove)}},
        {206, 209, {HoldAt(remove)}},
        {210, 210, {ClickAt(remove)}},
        {211, 214, {HoldAt(remove)}},
        {215, 230, {GlideFromTo(remove, ok)}},
        {231, 234, {HoldAt(ok)}},
        {235, 235, {ClickAt(ok)}},
        {236, 239, {HoldAt(ok)}},
        {240, 250, {GlideFromTo(ok, Centre())}},
        {251, 255, {HoldAt(Centre())}},
    };
}

// Lesson 5: pastes the temp folder's path into the disc builder, adds a packet named MY ALBUM 01
// with two clips, MY CLIP 001 and 002, taken from the picker's first two rows, steps through the
// remaining pages and closes.
Script DiscMakerLesson()
{
    // discMakerItem is item 1 of the menu whose item 0 opens Options, 12 pixels right of the
    // click; firstFile and secondFile are the middles of the picker's first and second rows.
    const ScriptPoint button(Main(100, 70)), discMakerItem(MenuItem(12, 1)), next(wizard::Next()),
        pathBox(wizard::PathBox()), paste(ContextMenu(kPasteItem)), addPacket(wizard::AddPacket()),
        firstPacket(wizard::FirstPacket()), addClip(wizard::AddClip()), firstFile(picker::Row(0.5)),
        secondFile(picker::Row(1.5)), ok(picker::Ok()), close(wizard::OkOfLastPage());
    // The temp folder is made at step 35. The clipboard holds its path only from step 100, where
    // SwapClipboardIn keeps the old text just before the right-click, to step 135, where
    // RestoreClipboard puts it back with the Next click; step 116 repeats until the paste has
    // taken the text. Each name takes one step per character, 11 for MY ALBUM 01 at 165 to 175.
    // Step 391 repeats while the first packet lacks its second title, so the clicks at 392 to 399
    // come only once the second clip is in.
    return {
        {1, 30, {GlideFromTo(Centre(), button)}},
        {31, 34, {HoldAt(button)}},
        {35, 35, {ClickAt(button), Do(Op::CreateTempFolder)}},
        {36, 39, {HoldAt(button)}},
        {40, 45, {GlideFromTo(button, discMakerItem)}},
        {46, 49, {HoldAt(discMakerItem)}},
        {50, 50, {ClickAt(discMakerItem)}},
        {51, 54, {HoldAt(discMakerItem)}},
        {55, 75, {GlideFromTo(discMakerItem, next)}},
        {76, 79, {HoldAt(next)}},
        {80, 80, {ClickAt(next)}},
        {81, 84, {HoldAt(next)}},
        {85, 95, {GlideFromTo(next, pathBox)}},
        {96, 99, {HoldAt(pathBox)}},
        {100, 100, {Do(Op::SwapClipboardIn), RightClick()}},
        {101, 104, {HoldAt(pathBox)}},
        {105, 110, {GlideFromTo(pathBox, paste)}},
        {111, 114, {HoldAt(paste)}},
        {115, 115, {ClickAt(paste)}},
        {116, 116, {Do(Op::WaitForPaste)}},
        {117, 119, {HoldAt(paste)}},
        {120, 130, {GlideFromTo(paste, next)}},
        {131, 134, {HoldAt(next)}},
        {135, 135, {ClickAt(next), Do(Op::RestoreClipboard)}},
        {136, 139, {HoldAt(next)}},
        {140, 155, {GlideFromTo(next, addPacket)}},
        {156, 159, {HoldAt(addPacket)}},
        {160, 160, {ClickAt(addPacket)}},
        {161, 164, {HoldAt(addPacket)}},
        {165, 175, {TypeText("MY ALBUM 01", Place::Prompt), HoldAt(addPacket)}},
        {176, 179, {HoldAt(addPacket)}},
        {180, 180, {PressKey(kEnterKey, Place::Prompt)}},
        {181, 184, {HoldAt(addPacket)}},
        {185, 190, {GlideFromTo(addPacket, firstPacket)}},
        {191, 194, {HoldAt(firstPacket)}},
        {195, 195, {ClickAt(firstPacket)}},
        {196, 199, {HoldAt(firstPacket)}},
        {200, 210, {GlideFromTo(firstPacket, addClip)}},
        {211, 214, {HoldAt(addClip)}},
        {215, 215, {ClickAt(addClip)}},
        {216, 219, {HoldAt(addClip)}},
        {220, 230, {GlideFromTo(addClip, firstFile)}},
        {231, 234, {HoldAt(firstFile)}},
        {235, 235, {ClickAt(firstFile)}},
        {236, 239, {HoldAt(firstFile)}},
        {240, 250, {GlideFromTo(firstFile, ok)}},
        {251, 254, {HoldAt(ok)}},
        {255, 255, {ClickAt(ok)}},
        {256, 259, {HoldAt(ok)}},
        {260, 270, {TypeText("MY CLIP 001", Place::Prompt), HoldAt(ok)}},
        {271, 274, {HoldAt(ok)}},
        {275, 275, {PressKey(kEnterKey, Place::Prompt)}},
        {276, 279, {HoldAt(ok)}},
        {280, 290, {GlideFromTo(ok, addClip)}},
        {291, 294, {HoldAt(addClip)}},
        {295, 295, {ClickAt(addClip)}},
        {296, 299, {HoldAt(addClip)}},
        {300, 310, {GlideFromTo(addClip, secondFile)}},
        {311, 314, {HoldAt(secondFile)}},
        {315, 315, {ClickAt(secondFile)}},
        {316, 319, {HoldAt(secondFile)}},
        {320, 330, {GlideFromTo(secondFile, ok)}},
        {331, 334, {HoldAt(ok)}},
        {335, 335, {ClickAt(ok)}},
        {336, 339, {HoldAt(ok)}},
        {340, 350, {TypeText("MY CLIP 002", Place::Prompt), HoldAt(ok)}},
        {351, 354, {HoldAt(ok)}},
        {355, 355, {PressKey(kEnterKey, Place::Prompt)}},
        {356, 359, {HoldAt(ok)}},
        {360, 370, {GlideFromTo(ok, next)}},
        {371, 374, {HoldAt(next)}},
        {375, 375, {ClickAt(next)}},
        {376, 389, {HoldAt(next)}},
        {390, 390, {ClickAt(next)}},
        {391, 391, {Do(Op::WaitForPacket), ClickAt(next)}},
        {392, 399, {ClickAt(next)}},
        {400, 410, {GlideFromTo(next, close)}},
        {411, 414, {HoldAt(close)}},
        {415, 415, {ClickAt(close)}},
        {416, 419, {HoldAt(close)}},
        {420, 430, {GlideFromTo(close, Centre())}},
    };
}

} // namespace

// The scripts are built once, on the first call, and live until the program ends, so the returned
// reference stays valid; an out-of-range index gets the one shared empty script.
const Script& LessonScript(int lesson)
{
    // The order here is the lesson numbering: kMainWindowLesson 0, kOptionsLesson 4 and
    // kDiscMakerLesson 5 index into it, and TextsFor lists the lesson names in the same order.
    static const Script scripts[kLessonCount] = {MainWindowLesson(),     OpeningClipsLesson(), OpeningPacketsLesson(),
                                                 CreatingPacketsLesson(), OptionsLesson(),     DiscMakerLesson()};
    static const Script none;
    return lesson >= 0 && lesson < kLessonCount ? scripts[lesson] : none;
}

int LastStep(int lesson)
{
    const Script& script = LessonScript(lesson);
    // The last row's last step is the lesson's end only while rows are listed in step order, e.g.
    // 245 for lesson 0 and 430 for lesson 5; an empty script gives 0.
    return script.empty() ? 0 : script.back().last;
}

const ScriptRow* RowOfStep(const Script& script, int step)
{
    // A linear scan that returns the first row holding the step, so with overlapping ranges the
    // earlier row would win; a step below 1, past the last row or in a gap gives nullptr, e.g.
    // step 246 of lesson 0.
    for (const ScriptRow& row : script)
        if (step >= row.first && step <= row.last)
            return &row;
    return nullptr;
}

} // namespace ovantis::tutorial
