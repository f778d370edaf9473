/*
 * Reads the dump command line and writes each file's dump as text or JSON. RunDump loads the files
 * in turn into one reused DumpedFile, which decodes the header and splits the image into tracks.
 * PutText or PutJson then walk the header fields and each track's event lines, and every byte goes
 * through Output. A file that cannot be read gets a line on err and status 1, and the next file is
 * tried. Once a write has failed, no further file is read.
 */
#include "Dump.h"

#include "Output.h"
#include "format/Cp932.h"
#include "format/EventLines.h"
#include "format/EventWalk.h"
#include "format/Header.h"
#include "format/ImageReader.h"
#include "format/TrackSplit.h"
#include "options/OptionTable.h"
#include "options/PrintableName.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string_view>

std::optional<std::string> ParseDumpArguments(
    int argc, const char *const *argv, DumpOptions &options)
{
    // The tool's four options, then --help/-h and --version, which set options.Questions. The
    // track's range and its error text are given to NumberOption.
    const std::vector<TOption> rows = WithQuestions(
        {
            NumberOption("--track", 1, seqfile::kTrackCount, options.Track,
                "--track needs a number from 1 to 8"),
            FlagOption("--json", options.Json),
            FlagOption("--catalog", options.Catalog),
            FlagOption("--bytes", options.Bytes),
        },
        options.Questions);
    TParsedLine line = ParseOptions(argc, argv, {.Options = rows, .NoFile = "no FILE given"});
    options.Files = std::move(line.Files);
    // Checked only when the line itself parsed. Because Track defaults to 0 and --track starts at
    // 1, a nonzero Track means --track was given. For example, "--catalog --track 2" gets this
    // error, while "--catalog --json" passes.
    if (!line.Error && options.Catalog && (options.Track != 0 || options.Bytes))
        return "--catalog goes with --json alone";
    return line.Error;
}

namespace {

using seqfile::kTrackCount;

constexpr int kStandardInput = 0; // its descriptor

// One header control of the window: its name and its text, in the window's 8-bit characters;
// none for the time signature of an index above 27 (null in JSON).
struct HeaderField
{
    std::string_view Name;
    std::optional<std::string> Text;
};

// The controls in the order the header is decoded.
std::array<HeaderField, 19> HeaderFields(const seqfile::SongHeader &header)
{
    using namespace seqfile;
    // When no caption exists, the field's Text is empty, which shows as an empty value in text and
    // as null in JSON.
    const auto signature = TimeSignatureCaption(header.TimeSig);
    return {{
        {"SeqType", NameText(header.SeqType)},
        {"SetupFlag", HexText(header.SetupFlag)},
        {"TimeSIG", HexText(header.TimeSig)},
        {"TimeSignature", signature ? std::optional<std::string>(*signature) : std::nullopt},
        {"Tempo", DecimalText(header.Tempo)},
        {"SSONG", NameText(header.SongName)},
        {"Trk1Tch", HexText(header.TrackChannel[0])},
        {"Trk2Tch", HexText(header.TrackChannel[1])},
        {"Trk3Tch", HexText(header.TrackChannel[2])},
        {"Trk4Tch", HexText(header.TrackChannel[3])},
        {"Trk5Tch", HexText(header.TrackChannel[4])},
        {"Trk6Tch", HexText(header.TrackChannel[5])},
        {"Trk7Tch", HexText(header.TrackChannel[6])},
        {"Trk8Tch", HexText(header.TrackChannel[7])},
        {"SynthMode", SynthModeText(header.SynthMode)},
        {"VoiceNumber", DecimalText(header.VoiceNumber)},
        {"VoiceType", VoiceTypeText(header.VoiceType)},
        {"RhythmMode", RhythmModeText(header.RhythmMode)},
        {"RhythmNumber", DecimalText(header.RhythmNumber)},
    }};
}

// A JSON string; bytes that are not UTF-8 become U+FFFD.
std::string JsonString(std::string_view text)
{
    return nlohmann::json(std::string(text))
        .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// What one file holds, read once and walked as often as the output needs.
class DumpedFile
{
public:
    // The image lives on the heap: 64 KiB is too much for a stack.
    DumpedFile()
        : FImage(std::make_unique<std::array<std::uint8_t, seqfile::kImageSize>>())
    { }

    // "-" is standard input, read as it comes (a pipe, say); any other name a regular file.
    std::optional<seqfile::ReadError> Read(const std::string &name)
    {
        // Only the exact name "-" selects standard input.
        const seqfile::ImageRead read = name == "-"
            ? seqfile::ReadImageFrom(kStandardInput, name, *FImage)
            : seqfile::ReadImage(name, *FImage);
        // On an error the header and split still hold the previous file's values. RunDump skips
        // such a file, so they are never walked.
        if (read.Error)
            return read.Error;
        FHeader = seqfile::DecodeHeader(*FImage);
        // The split sees only the read.Length bytes just read, never bytes left in the buffer by
        // an earlier, longer file.
        FSplit = seqfile::SplitTracks(seqfile::ByteView(FImage->data(), read.Length));
        return std::nullopt;
    }

    const seqfile::SongHeader &Header() const { return FHeader; }

    // Calls `line(event, text)` for each listed line of track `index`, in order.
    template<class LineSink>
    void ListTrack(int index, LineSink &&line) const
    {
        // `index` is zero-based. FSplit.Count can be below kTrackCount, and the missing slots stay
        // silent.
        if (index >= FSplit.Count)
            return; // the file has no such track: its slot lists nothing
        seqfile::EventWalk walk(FSplit.Tracks[std::size_t(index)].Bytes, index);
        seqfile::Event event;
        while (walk.Next(event)) {
            // Skip events produce no line.
            if (event.Kind != seqfile::EventKind::Skip)
                line(event, seqfile::EventLine(event));
        }
    }

private:
    // Allocated once per DumpedFile, and RunDump keeps one DumpedFile for every file.
    std::unique_ptr<std::array<std::uint8_t, seqfile::kImageSize>> FImage;
    seqfile::SongHeader FHeader;
    seqfile::TrackSplit FSplit;
};

void PutListing(const DumpedFile &file, int track, bool withBytes, Output &out)
{
    file.ListTrack(track, [&](const seqfile::Event &event, const seqfile::LineText &line) {
        // With --bytes, the byte columns come first on the same output line as the event's text.
        if (withBytes)
            out.Put(seqfile::ByteColumns(event).View());
        out.Put(line.View());
        out.Put("\n");
    });
}

void PutText(
    const DumpedFile &file, const DumpOptions &options, const std::string &name, Output &out)
{
    // options.Track is one-based: --track 3 lists track index 2 alone, with no File line, header
    // or track headings.
    if (options.Track != 0) {
        PutListing(file, options.Track - 1, options.Bytes, out);
        return;
    }
    out.Put("File: ");
    out.Put(PrintableName(name));
    out.Put("\n");
    for (const HeaderField &field : HeaderFields(file.Header())) {
        out.Put(field.Name);
        out.Put(": ");
        // Header texts are CP932 and are converted to UTF-8. A missing time signature prints
        // "TimeSignature: " with nothing after it.
        out.Put(Cp932ToUtf8(field.Text.value_or("")));
        out.Put("\n");
    }
    // All eight headings are printed, even for tracks the file lacks; those list nothing.
    for (int track = 0; track < kTrackCount; ++track) {
        out.Put("Track ");
        out.Put(std::to_string(track + 1));
        out.Put(":\n");
        PutListing(file, track, options.Bytes, out);
    }
}

// Writes one JSON array: plain strings such as ["LINE","LINE"], or with --bytes objects such as
// [{"offset":N,"bytes":"B","line":"LINE"}].
void PutJsonListing(const DumpedFile &file, int track, bool withBytes, Output &out)
{
    out.Put("[");
    bool first = true;
    // The lines are printable ASCII without quotes or backslashes: they need no escaping.
    file.ListTrack(track, [&](const seqfile::Event &event, const seqfile::LineText &line) {
        // A comma goes before every element but the first.
        out.Put(first ? "" : ",");
        first = false;
        if (withBytes) {
            out.Put("{\"offset\":");
            out.Put(std::to_string(event.Offset));
            out.Put(",\"bytes\":\"");
            out.Put(seqfile::BytesText(event).View());
            out.Put("\",\"line\":\"");
        } else {
            out.Put("\"");
        }
        out.Put(line.View());
        out.Put(withBytes ? "\"}" : "\"");
    });
    out.Put("]");
}

// Writes one line per file: {"file":NAME,"header":{FIELD:TEXT,...},"tracks":[ARRAY,...]}.
void PutJson(
    const DumpedFile &file, const DumpOptions &options, const std::string &name, Output &out)
{
    out.Put("{\"file\":");
    out.Put(JsonString(name));
    out.Put(",\"header\":{");
    bool first = true;
    for (const HeaderField &field : HeaderFields(file.Header())) {
        // The first field opens with a quote alone, and each later one with a comma and a quote.
        out.Put(first ? "\"" : ",\"");
        first = false;
        out.Put(field.Name);
        out.Put("\":");
        out.Put(field.Text ? JsonString(Cp932ToUtf8(*field.Text)) : "null");
    }
    out.Put("},\"tracks\":[");
    for (int track = 0; track < kTrackCount; ++track) {
        // With --track N only index N-1 is written, so "tracks" holds one array. Otherwise it
        // holds eight.
        if (options.Track != 0 && track != options.Track - 1)
            continue;
        // A comma is needed only when all tracks are written, before each track after the first.
        if (options.Track == 0 && track > 0)
            out.Put(",");
        PutJsonListing(file, track, options.Bytes, out);
    }
    out.Put("]}\n");
}

} // namespace

int RunDump(const DumpOptions &options, std::FILE *stream, std::FILE *err)
{
    Output out(stream);
    // One instance serves every file, so its image buffer is allocated once.
    DumpedFile file;
    int status = 0;
    bool first = true;
    for (const std::string &name : options.Files) {
        // Checked before reading, so after a failed write no further file is opened.
        if (out.Failed())
            break; // nothing more can be written
        // Flushing first puts earlier dumps ahead of this message when both streams reach one
        // terminal.
        if (const auto error = file.Read(name)) {
            out.Flush(); // keep the order of what goes to both streams
            std::fprintf(
                err, "kestro-dump: %s: %s\n", PrintableName(name).c_str(), error->Reason.c_str());
            status = 1;
            continue;
        }
        if (options.Json) {
            PutJson(file, options, name, out);
        } else {
            // A blank line separates consecutive text dumps. `first` is cleared only after a
            // successful read, so a failed first file leaves no leading blank line.
            if (!first)
                out.Put("\n");
            PutText(file, options, name, out);
        }
        first = false;
    }
    // The destructor would flush too, but flushing here lets a failure be reported in the exit
    // status.
    out.Flush();
    if (out.Failed()) {
        std::fprintf(err, "kestro-dump: write error: %s\n", out.Error().c_str());
        return 1;
    }
    return status;
}
