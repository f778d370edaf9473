// The live player's own errors, without a sound server: a MIDI file FluidSynth's player does not
// take, and a seek with nothing started.
#include "sound/LivePlayer.h"

#include "sound/Synthesizer.h"

#include <gtest/gtest.h>

namespace {

TEST(LivePlayer, RefusedFileAndSeekWithNothingStarted)
{
    auto loaded = Synthesizer::Load({});
    auto *synthesizer = std::get_if<std::unique_ptr<Synthesizer>>(&loaded);
    ASSERT_NE(synthesizer, nullptr) << std::get<PlayError>(loaded).Reason;
    LivePlayer player(**synthesizer);
    EXPECT_FALSE(player.Seek(10));

    SongSound sound;
    sound.Smf = {'n', 'o', 't', ' ', 'M', 'I', 'D', 'I'};
    const std::optional<PlayError> error = player.Start(sound);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Kind, PlayError::TKind::Refused);
    EXPECT_EQ(error->Name, "MIDI file");
    EXPECT_EQ(error->Reason, "not a Standard MIDI File");
    EXPECT_FALSE(player.Active());
    EXPECT_FALSE(player.Seek(10));
}

} // namespace
