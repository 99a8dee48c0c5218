/*
 * Checks the lesson scripts and tutorial texts as plain data. Each lesson's rows must cover steps
 * 1 to its last with no gaps or overlaps, and each typed text must take one step per character.
 * The texts must be Russian for language 2 and English for the other languages tried.
 */
#include "lessons/Lessons.h"
#include "lessons/TutorialTexts.h"

#include <gtest/gtest.h>

using namespace ovantis::tutorial;

TEST(LessonScripts, EveryLessonCoversItsStepsOnceFromTheFirstToItsLast)
{
    // The expected last step of each lesson, in lesson order.
    const int lastSteps[kLessonCount] = {245, 130, 130, 305, 255, 430};
    for (int lesson = 0; lesson < kLessonCount; ++lesson) {
        SCOPED_TRACE(lesson);
        EXPECT_EQ(LastStep(lesson), lastSteps[lesson]);
        // Each row must begin right after the previous one ends, starting at 1, so rows neither
        // overlap nor leave gaps.
        int next = 1;
        for (const ScriptRow& row : LessonScript(lesson)) {
            EXPECT_EQ(row.first, next);
            EXPECT_GE(row.last, row.first);
            EXPECT_FALSE(row.actions.empty());
            next = row.last + 1;
        }
        // Step 0 and the step after the last one belong to no row.
        EXPECT_EQ(RowOfStep(LessonScript(lesson), 0), nullptr);
        EXPECT_EQ(RowOfStep(LessonScript(lesson), lastSteps[lesson] + 1), nullptr);
    }
    // Lesson numbers out of range give an empty script and a last step of 0.
    EXPECT_TRUE(LessonScript(-1).empty());
    EXPECT_TRUE(LessonScript(kLessonCount).empty());
    EXPECT_EQ(LastStep(kLessonCount), 0);
}

TEST(LessonScripts, TypedTextsTakeOneStepPerCharacter)
{
    struct Typed {
        int lesson;
        int first;
        const char* text;
    };
    const Typed typed[] = {{3, 140, "MIDI 2"},       {3, 225, "MIDI 1"},      {4, 140, "QRT"},
                           {5, 165, "MY ALBUM 01"}, {5, 260, "MY CLIP 001"}, {5, 340, "MY CLIP 002"}};
    for (const Typed& t : typed) {
        SCOPED_TRACE(t.text);
        const ScriptRow* row = RowOfStep(LessonScript(t.lesson), t.first);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->first, t.first);
        // A row spans as many steps as its text has characters; for example, "MIDI 2" runs from
        // step 140 to step 145.
        EXPECT_EQ(row->last - row->first + 1, int(strlen(t.text)));
        EXPECT_EQ(row->actions.front().op, Op::Type);
        EXPECT_EQ(row->actions.front().text, QString::fromLatin1(t.text));
    }
}

TEST(TutorialTexts, RussianForLanguageTwoAndEnglishOtherwise)
{
    const TutorialTexts russian = TextsFor(2);
    EXPECT_EQ(russian.start, QStringLiteral("Начать"));
    EXPECT_EQ(russian.exit, QStringLiteral("Выход"));
    EXPECT_EQ(russian.selectLesson, QStringLiteral("Выберите урок:"));
    ASSERT_EQ(russian.lessonNames.size(), kLessonCount);
    EXPECT_EQ(russian.lessonNames.front(), QStringLiteral("Главное окно"));
    EXPECT_EQ(russian.lessonNames.back(), QStringLiteral("Disc Maker"));
    // Languages 0, 1, 3 and -1 all give the English texts.
    for (const int language : {0, 1, 3, -1}) {
        const TutorialTexts english = TextsFor(language);
        EXPECT_EQ(english.start, QStringLiteral("Start"));
        EXPECT_EQ(english.lessonNames.at(3), QStringLiteral("Creating packets and groups"));
    }
}
