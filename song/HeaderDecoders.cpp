// The song header: one decoder per field, each storing its value and showing it.
#include "app/Unit1.h"
#include "format/Header.h"

#include <cstring>

namespace {

// Copies exactly the field's bytes, so the 15-byte buffer must hold them; any bytes past the field
// keep what they held.
void Store(char (&buffer)[15], const seqfile::NameField &field)
{
    std::memcpy(buffer, field.data(), field.size());
}

} // namespace

// Each Show method decodes the whole header again from FileImage, so it reflects the image as last
// read and must run after ReadFileImage.
seqfile::SongHeader TForm1::DecodedHeader() const
{
    return seqfile::DecodeHeader(FileImage);
}

void TForm1::ShowSeqType()
{
    const auto field = DecodedHeader().SeqType;
    // The raw bytes are kept as well as the shown name.
    Store(SeqTypeBuf, field);
    SeqType->SetText(seqfile::NameText(field));
}

void TForm1::ShowSetupFlag()
{
    SetupFlagValue = DecodedHeader().SetupFlag;
    // Shown as one byte in hex, whatever the stored value's type.
    SetupFlag->SetText(seqfile::HexText(std::uint8_t(SetupFlagValue)));
}

// Indexes 0..27 choose a time-signature button: only that one is enabled, and it is checked, which
// unchecks any track button. Above 27 every button stays disabled.
void TForm1::ShowTimeSignature()
{
    TimeSigValue = DecodedHeader().TimeSig;
    TimeSIG->SetText(seqfile::HexText(std::uint8_t(TimeSigValue)));
    // Every button is disabled first, so none enabled for an earlier file stays enabled.
    for (int n = 0; n < seqfile::kTimeSignatureCount; ++n)
        TimeSigButton(n)->SetEnabled(false);
    if (TimeSigValue < seqfile::kTimeSignatureCount) {
        TimeSigButton(TimeSigValue)->SetEnabled(true);
        TimeSigButton(TimeSigValue)->SetChecked(true);
    }
}

void TForm1::ShowTempo()
{
    TempoValue = DecodedHeader().Tempo;
    Tempo->SetText(seqfile::DecimalText(TempoValue));
}

void TForm1::ShowSongName()
{
    const auto field = DecodedHeader().SongName;
    Store(SongNameBuf, field);
    SSONG->SetText(seqfile::NameText(field));
}

void TForm1::ShowTrackChannels()
{
    const auto channels = DecodedHeader().TrackChannel;
    // The header's channel bytes are copied whole into TrackChannel, then each of the kTrackCount
    // edits shows its track's byte in hex.
    std::memcpy(TrackChannel, channels.data(), channels.size());
    for (int track = 0; track < kTrackCount; ++track)
        TrackChannelEdit(track)->SetText(seqfile::HexText(TrackChannel[track]));
}

void TForm1::ShowSynthMode()
{
    SynthModeValue = DecodedHeader().SynthMode;
    // Synth, voice type and rhythm mode show text from their own helpers, while the numbers show
    // in decimal.
    SynthMode->SetText(seqfile::SynthModeText(SynthModeValue));
}

void TForm1::ShowVoiceNumber()
{
    VoiceNumberValue = DecodedHeader().VoiceNumber;
    VoiceNumber->SetText(seqfile::DecimalText(VoiceNumberValue));
}

void TForm1::ShowVoiceType()
{
    VoiceTypeValue = DecodedHeader().VoiceType;
    VoiceType->SetText(seqfile::VoiceTypeText(VoiceTypeValue));
}

void TForm1::ShowRhythmMode()
{
    RhythmModeValue = DecodedHeader().RhythmMode;
    RhythmMode->SetText(seqfile::RhythmModeText(RhythmModeValue));
}

void TForm1::ShowRhythmNumber()
{
    RhythmNumberValue = DecodedHeader().RhythmNumber;
    RhythmNumber->SetText(seqfile::DecimalText(RhythmNumberValue));
}
