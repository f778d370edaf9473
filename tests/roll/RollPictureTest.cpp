// What both views draw the roll with: the rows in view and their marks, the keys' names, the notes'
// shades and outlines, and where the window's parts stand.
#include "RollTracks.h"
#include "roll/RollFrame.h"
#include "roll/RollPaint.h"
#include "roll/RollTexts.h"
#include "system/Executable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One note, C4, in a viewport whose opening view has rows `rowHeight` high: it fits the note and
// two rows of room above and below it, five rows, into the notes area.
TRollModel OneNote(double deviceScale, int rowHeight)
{
    TRollModel model(deviceScale);
    const RollMetrics &metrics = model.Metrics();
    model.SetViewportSize(
        int(444 * deviceScale), 5 * rowHeight + metrics.RulerHeight + metrics.LaneHeight);
    model.SetTrack(Track({Mark(0, 0), Note(1, 0, 60, 100, 48), Mark(2, 96)}));
    model.FitStart();
    EXPECT_EQ(model.Scale().RowHeight, rowHeight);
    return model;
}

TEST(RollPaint, ShownRowsCoverTheNotesAreaTopToBottomWithTheirKeys)
{
    const TRollModel model = OneNote(1.0, 8);
    const std::vector<RollRow> rows = ShownRows(model);
    const RollRect area = model.NotesArea();
    ASSERT_FALSE(rows.empty());
    const int rowHeight = model.Scale().RowHeight;
    EXPECT_LE(rows.front().Y, area.Y);
    EXPECT_GT(rows.front().Y + rowHeight, area.Y);
    EXPECT_LT(rows.back().Y, area.Bottom());
    EXPECT_GE(rows.back().Y + rowHeight, area.Bottom());
    for (std::size_t i = 1; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].Y, rows[i - 1].Y + rowHeight);
        EXPECT_EQ(rows[i].Note, rows[i - 1].Note - 1);
    }
    // C4's row: a white key, the octave's line, named even where rows are low; C#4 black.
    bool sawC4 = false;
    for (const RollRow &row : rows) {
        if (row.Note == 60) {
            sawC4 = true;
            EXPECT_EQ(row.Y, area.Y + NoteY(60, model.Scale()) - model.ScrollY());
            EXPECT_FALSE(row.BlackKey);
            EXPECT_TRUE(row.OctaveLine);
            EXPECT_TRUE(row.Named);
        }
        if (row.Note == 61) {
            EXPECT_TRUE(row.BlackKey);
            EXPECT_FALSE(row.OctaveLine);
            EXPECT_FALSE(row.Named) << "rows of 8 pixels name only the Cs";
        }
    }
    EXPECT_TRUE(sawC4);
}

struct KeyNameCase
{
    double DeviceScale;
    int RowHeight;
    bool EveryKeyNamed;
};

TEST(RollPaint, KeysAreAllNamedFromRowsOfElevenPixelsAtTheirScale)
{
    for (const KeyNameCase &c : {KeyNameCase {1.0, 8, false}, KeyNameCase {1.0, 11, true},
             KeyNameCase {1.5, 12, false}, KeyNameCase {1.5, 17, true}}) {
        SCOPED_TRACE(std::to_string(c.DeviceScale) + " " + std::to_string(c.RowHeight));
        const TRollModel model = OneNote(c.DeviceScale, c.RowHeight);
        bool everyNamed = true;
        for (const RollRow &row : ShownRows(model))
            everyNamed = everyNamed && row.Named;
        EXPECT_EQ(everyNamed, c.EveryKeyNamed);
    }
}

TEST(RollPaint, KeyNamesAreOnePixelLowerThanTheRowsBetweenSevenAndEleven)
{
    struct Case
    {
        double DeviceScale;
        int RowHeight;
        int NameHeight;
    };
    for (const Case &c : {Case {1.0, 6, 7}, Case {1.0, 10, 9}, Case {1.0, 22, 11},
             Case {1.5, 9, 11}, Case {1.5, 33, 17}, Case {2.0, 20, 18}}) {
        const TRollModel model = OneNote(c.DeviceScale, c.RowHeight);
        EXPECT_EQ(KeyNameHeight(model), c.NameHeight) << c.DeviceScale << " " << c.RowHeight;
    }
}

TEST(RollPaint, ShadesGoFromLightForSoftToDeepForLoudAndOutlinesNeedRoom)
{
    EXPECT_EQ(VelocityShade(0), VelocityShade(1));
    EXPECT_EQ(VelocityShade(127), (RollColour {12, 60, 150}));
    EXPECT_EQ(VelocityShade(200), VelocityShade(127));
    const RollColour soft = VelocityShade(20);
    const RollColour loud = VelocityShade(110);
    EXPECT_GT(soft.Red + soft.Green + soft.Blue, loud.Red + loud.Green + loud.Blue);
    EXPECT_TRUE(NoteOutlined({0, 0, 3, 3}));
    EXPECT_FALSE(NoteOutlined({0, 0, 2, 8}));
    EXPECT_FALSE(NoteOutlined({0, 0, 8, 2}));
    EXPECT_NE(MarkColour(seqfile::TimedKind::ProgramChange),
        MarkColour(seqfile::TimedKind::ControlChange));
    EXPECT_NE(
        MarkColour(seqfile::TimedKind::PitchBend), MarkColour(seqfile::TimedKind::ControlChange));
}

TEST(RollFrame, ToolsOnTopTheRollBetweenAndTheFooterAtTheBottom)
{
    RollFrameSizes sizes;
    sizes.ButtonHeight = 23;
    sizes.ExportWidth = 90;
    sizes.ZoomOutWidth = 70;
    sizes.ZoomInWidth = 60;
    sizes.FooterHeight = 30;
    const RollFramePlaces places = PlaceRollFrame(900, 520, sizes);
    EXPECT_EQ(places.Export, (RollRect {6, 6, 90, 23}));
    EXPECT_EQ(places.Transport, (RollRect {108, 6, 0, 23})) << "room kept after Export MIDI…";
    EXPECT_EQ(places.ZoomIn, (RollRect {834, 6, 60, 23}));
    EXPECT_EQ(places.ZoomOut, (RollRect {758, 6, 70, 23}));
    EXPECT_EQ(places.Footer, (RollRect {6, 486, 888, 30}));
    EXPECT_EQ(places.Status.Height, 0);
    EXPECT_EQ(places.Roll, (RollRect {6, 35, 888, 445}));

    // A status line and a transport take their room; at 150 % the margins grow.
    sizes.StatusHeight = 15;
    sizes.TransportWidth = 300;
    const RollFramePlaces playing = PlaceRollFrame(900, 520, sizes);
    EXPECT_EQ(playing.Status, (RollRect {6, 465, 888, 15}));
    EXPECT_EQ(playing.Roll.Bottom() + 6, playing.Status.Y);
    EXPECT_EQ(playing.Transport.Width, 300);
    sizes.DeviceScale = 1.5;
    const RollFramePlaces large = PlaceRollFrame(1350, 780, sizes);
    EXPECT_EQ(large.Export.X, 9);
    EXPECT_EQ(large.Footer.Bottom(), 780 - 6);
    EXPECT_EQ(RollFooterWidth(1350, 1.5), 1350 - 18);

    // Too small a window: the roll has no room, never a negative one.
    EXPECT_EQ(PlaceRollFrame(100, 40, sizes).Roll.Height, 0);
}

// The title names the file without its folder, by the folder separators of the system.
TEST(RollTexts, TitleDropsTheFolderBySystemsSeparators)
{
    for (const char separator : sys::FolderSeparators()) {
        const std::string file = std::string("songs") + separator + "demo.seq";
        EXPECT_EQ(RollTitle(3, file), "Piano Roll \u2014 Track 3 \u2014 demo.seq") << separator;
    }
    EXPECT_FALSE(RollFooter().empty());
}

} // namespace
