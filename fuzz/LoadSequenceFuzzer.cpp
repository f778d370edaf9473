// The window, without a screen, loads a sequence of files cut from the fuzz input through its
// file-open button and a scripted dialog; track and time-signature buttons are checked in between.
// After every step the properties that hold for any file are checked, and every load is compared
// with a fresh window that loads only that file. The input format is in README.md.
#include "TerminalText.h"
#include "app/Unit1.h"
#include "format/EventLines.h"
#include "tools/kestro-dump/Dump.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t kMaxFileSize = kImageSize + 1024; // a little over what a load reads
constexpr int kMaxSteps = 24;
constexpr std::size_t kMaxFiles = 8;
constexpr int kRadioCount = 28 + kTrackCount;

using seqfile::kMeasureLine;
using seqfile::kTrackEndLine;
using seqfile::kTrackStartLine;

[[noreturn]] void Fail(const char *what, const std::string &detail = {})
{
    std::fprintf(stderr, "kestro-fuzz-load: property violated: %s %s\n", what, detail.c_str());
    std::abort();
}

void Check(bool holds, const char *what, const std::string &detail = {})
{
    if (!holds)
        Fail(what, detail);
}

// Compared with memcmp: a loop over the bytes would run the fuzzer's comparison hook per byte.
bool AllZero(const std::uint8_t *bytes, std::size_t count)
{
    // The zero buffer is built once, at the first call, and every later call compares against the
    // same bytes.
    static const std::uint8_t kZeros[kSlotSize] = {};
    return std::memcmp(bytes, kZeros, count) == 0;
}

// Paths that no load can read, made once per process.
struct UnreadablePaths
{
    std::filesystem::path Folder;
    std::vector<std::string> Paths;

    UnreadablePaths()
    {
        // mkdtemp replaces the trailing XXXXXX in place with a unique name, so the pattern must be
        // a writable string, and Folder is taken from it only afterwards.
        std::string pattern = "/dev/shm/kestro-fuzz-XXXXXX";
        if (!mkdtemp(pattern.data()))
            Fail("cannot create a folder in /dev/shm");
        Folder = pattern;
        const std::string fifo = (Folder / "fifo").string();
        const std::string dangling = (Folder / "dangling").string();
        // The symbolic link points at "missing", a name never created in the folder, so the link
        // dangles; the FIFO has no writer.
        if (mkfifo(fifo.c_str(), 0600) != 0 || symlink("missing", dangling.c_str()) != 0)
            Fail("cannot create the FIFO or the symbolic link");
        // Seven paths: a missing name, the FIFO, the dangling link, a folder, two device files,
        // and a name 17 characters longer than kPathBufSize.
        Paths = {(Folder / "missing").string(), fifo, dangling, Folder.string(), "/dev/null",
            "/dev/zero", "/" + std::string(kPathBufSize + 16, 'x')};
    }
    ~UnreadablePaths()
    {
        // remove_all with an error_code reports failure there instead of throwing, so a cleanup
        // that fails at process exit does not abort.
        std::error_code ignored;
        std::filesystem::remove_all(Folder, ignored);
    }
};

// Set once in LLVMFuzzerInitialize before any input runs; only case 3 of LLVMFuzzerTestOneInput
// reads it.
UnreadablePaths *Unreadable = nullptr;

// One file of the input, held in memory and opened through its /proc path.
struct FuzzFile
{
    int Handle = -1;
    std::string Path;
    Bytes Content;

    explicit FuzzFile(Bytes content)
        : Content(std::move(content))
    {
        // memfd_create gives an anonymous file held in memory, so no file is left on disk;
        // MFD_CLOEXEC keeps it out of any program started by exec.
        Handle = memfd_create("kestro-fuzz", MFD_CLOEXEC);
        if (Handle < 0)
            Fail("memfd_create failed");
        std::size_t done = 0;
        // write may take fewer bytes than asked, so the loop resumes where the last write stopped;
        // an empty Content writes nothing and leaves an empty file.
        while (done < Content.size()) {
            const ssize_t wrote = write(Handle, Content.data() + done, Content.size() - done);
            if (wrote <= 0)
                Fail("cannot write the file");
            done += std::size_t(wrote);
        }
        // Opening this /proc path reaches the same in-memory file by name, so the dialog can
        // return it like any ordinary path.
        Path = "/proc/self/fd/" + std::to_string(Handle);
    }
    ~FuzzFile() { close(Handle); }
    // Copying is deleted because the destructor closes Handle; a copy would close the same
    // descriptor a second time.
    FuzzFile(const FuzzFile &) = delete;
    FuzzFile &operator=(const FuzzFile &) = delete;
};

class Reader
{
public:
    explicit Reader(std::span<const std::uint8_t> data)
        : FData(data)
    { }
    bool AtEnd() const { return FPosition >= FData.size(); }
    // Past the end every byte reads as 0, so a short input still yields whole numbers and no
    // operation fails for lack of bytes.
    std::uint8_t Byte() { return AtEnd() ? 0 : FData[FPosition++]; }
    std::uint32_t Number(int bytes)
    {
        // Little-endian: with bytes 3 and input 01 02 03 the result is 0x030201; bytes missing at
        // the end count as 0.
        std::uint32_t value = 0;
        for (int i = 0; i < bytes; ++i)
            value |= std::uint32_t(Byte()) << (8 * i);
        return value;
    }
    // Up to `count` bytes, fewer when the input ends first.
    std::span<const std::uint8_t> Take(std::size_t count)
    {
        // Clamps the count to what remains: with 10 bytes and FPosition 7, a request for 5 takes 3
        // and leaves the reader at its end.
        count = std::min(count, FData.size() - std::min(FPosition, FData.size()));
        const auto taken = FData.subspan(FPosition, count);
        FPosition += count;
        return taken;
    }

private:
    std::span<const std::uint8_t> FData;
    std::size_t FPosition = 0;
};

// The list's lines, each followed by a newline: one string, cheap to compare.
std::string Lines(const TForm1 &form)
{
    std::string lines;
    const TStrings &items = *form.TrackList->Items();
    for (int i = 0; i < items.Count(); ++i) {
        lines += items[i];
        lines += '\n';
    }
    return lines;
}

std::vector<std::string> Texts(const TForm1 &form)
{
    // The path buffer, the header fields, then each track's channel edit, always in this order, so
    // two windows' vectors compare element by element.
    std::vector<std::string> texts = {form.PathBuf, form.FilePath->Text(), form.SeqType->Text(),
        form.SetupFlag->Text(), form.TimeSIG->Text(), form.Tempo->Text(), form.SSONG->Text(),
        form.SynthMode->Text(), form.VoiceNumber->Text(), form.VoiceType->Text(),
        form.RhythmMode->Text(), form.RhythmNumber->Text()};
    for (int track = 0; track < kTrackCount; ++track)
        texts.push_back(form.TrackChannelEdit(track)->Text());
    return texts;
}

TRadioButton *Radio(const TForm1 &form, int index)
{
    // Indexes 0 to 27 are the time-signature buttons and 28 onward the track buttons, the
    // numbering every radio loop below relies on.
    return index < 28 ? form.TimeSigButton(index) : form.TrackButton(index - 28);
}

// Everything a failed or empty load must leave as it was.
struct Snapshot
{
    std::vector<std::string> Texts;
    std::string Lines;
    std::vector<bool> Checked;
    std::vector<bool> Enabled;
    Bytes Record;

    explicit Snapshot(const TForm1 &form)
        : Texts(::Texts(form))
        , Lines(::Lines(form))
    {
        for (int i = 0; i < kRadioCount; ++i) {
            Checked.push_back(Radio(form, i)->Checked());
            Enabled.push_back(Radio(form, i)->Enabled());
        }
        // keep appends an object's raw bytes, so Record compares image, slots, lengths and image
        // length byte for byte, unused tails included.
        auto keep = [this](const void *bytes, std::size_t count) {
            const auto *begin = static_cast<const std::uint8_t *>(bytes);
            Record.insert(Record.end(), begin, begin + count);
        };
        keep(form.FileImage, sizeof form.FileImage);
        keep(form.TrackData, sizeof form.TrackData);
        keep(form.TrackLength, sizeof form.TrackLength);
        keep(&form.ImageLength, sizeof form.ImageLength);
    }
    // The defaulted equality compares all five members, so any changed text, list line, button
    // state or record byte makes two snapshots differ.
    bool operator==(const Snapshot &) const = default;
};

bool IsNumberLine(std::string_view line)
{
    // Only characters from space to tilde count as printable, so any control character or byte
    // above 0x7E makes the line malformed.
    return line.size() >= 16 && line.size() <= 70
        && std::all_of(line.begin(), line.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
}

// The listing of one track: empty, or TRACK START first; TRACK END only last; every line a marker
// or a printable number line of 16 to 70 characters; never more lines than the track has bytes.
void CheckListing(const TForm1 &form, int track)
{
    const TStrings &items = *form.TrackList->Items();
    const std::string where = "track " + std::to_string(track);
    if (items.Count() == 0)
        return;
    Check(items[0] == kTrackStartLine, "listing does not begin with TRACK START", where);
    // Every line keeps at least one byte, so a listing can never have more lines than its track
    // has bytes.
    Check(items.Count() <= form.TrackLength[track], "more lines than bytes", where);
    int next = 0; // where the next line's bytes may begin
    for (int i = 0; i < items.Count(); ++i) {
        const std::string_view line = items[i];
        const std::string at
            = where + ", line " + std::to_string(i) + ": [" + std::string(line) + "]";
        Check(i == 0 || line != kTrackStartLine, "a second TRACK START", at);
        Check(line != kTrackEndLine || i + 1 == items.Count(), "lines after TRACK END", at);
        Check(line == kTrackStartLine || line == kTrackEndLine || line == kMeasureLine
                || IsNumberLine(line),
            "malformed line", at);
        // The bytes kept with the line are the track's own, in stream order.
        const seqfile::Event &event = form.ListedEvent(i);
        // Events must go forward without overlap: one at offset 3 with length 2 sets next to 5, so
        // the following event may start at 5 or later.
        Check(event.Length >= 1 && event.Offset >= next
                && event.Offset + event.Length <= form.TrackLength[track],
            "the line's bytes lie outside the track", at);
        Check(std::equal(event.Bytes.begin(), event.Bytes.begin() + event.Length,
                  form.TrackData[track] + event.Offset),
            "the line's bytes differ from the track", at);
        next = event.Offset + event.Length;
    }
}

// The slots are consecutive pieces of the file's bytes from 34 on: each ends at its first 0xF2 or
// where the data ends, none begins with the list end mark 0xF9, and nothing stands after them.
void CheckSplit(const TForm1 &form)
{
    // The first slot begins right after the header; each later slot begins where the previous one
    // ended, which position tracks.
    int position = kHeaderSize;
    bool ended = false;
    for (int slot = 0; slot < kTrackCount; ++slot) {
        const int length = form.TrackLength[slot];
        const std::uint8_t *data = form.TrackData[slot];
        const std::string where = "slot " + std::to_string(slot);
        Check(length >= 0 && length <= kSlotSize, "slot length out of range", where);
        // Every byte of a slot past its length must be zero, so nothing from an earlier, longer
        // load remains there.
        Check(
            AllZero(data + length, std::size_t(kSlotSize - length)), "bytes past the track", where);
        // Once one slot is empty, every later slot must be empty too; ended carries that rule
        // across the loop.
        if (ended || length == 0) {
            Check(length == 0, "a track after the end of the list", where);
            ended = true;
            continue;
        }
        Check(position + length <= form.ImageLength, "a track past the file's data", where);
        Check(std::memcmp(data, form.FileImage + position, std::size_t(length)) == 0,
            "slot differs from the file", where);
        Check(data[0] != 0xF9, "a track begins with the list end mark", where);
        // find returns data + length when there is no 0xF2. Slot bytes 90 40 F2 with length 3 give
        // end = data + 2, which is data + length - 1, so the track is accepted.
        const std::uint8_t *end = std::find(data, data + length, 0xF2);
        Check(end == data + length - 1
                || (end == data + length && position + length == form.ImageLength),
            "a track not ended by its end mark or the end of the data", where);
        position += length;
    }
    // With every slot filled the split stops after the last one, whatever byte follows it.
    if (!ended && form.TrackLength[kTrackCount - 1] != 0)
        return; // eight tracks: a ninth is ignored
    // Otherwise the split must have stopped at the end of the data or on a 0xF9 byte; any other
    // byte there means a track was skipped.
    Check(position >= form.ImageLength || form.FileImage[position] == 0xF9,
        "the split stopped early");
}

void CheckRadioButtons(TForm1 &form)
{
    int checked = 0;
    for (int i = 0; i < kRadioCount; ++i)
        checked += Radio(form, i)->Checked() ? 1 : 0;
    Check(checked == 1, "not exactly one radio button checked", std::to_string(checked));
    // The one checked button must be a track button, so after a load no time-signature button is
    // checked.
    Check(form.SelectedTrack() != kNoTrack, "the checked radio button is no track button");
    // Byte 9 of the image picks the only enabled time-signature button; a value of 28 or more
    // leaves all of them disabled.
    const int index = form.FileImage[9];
    for (int n = 0; n < 28; ++n)
        Check(form.TimeSigButton(n)->Enabled() == (n == index),
            "wrong time-signature button enabled");
}

// Lists every track and checks each listing; the track `last` is listed last, so that the list
// shows it afterwards.
std::vector<std::string> AllListings(TForm1 &form, int last)
{
    std::vector<std::string> listings(kTrackCount);
    for (int n = 1; n <= kTrackCount; ++n) {
        // Starting after last and wrapping, the loop visits every track once and ends on last:
        // with eight tracks and last 2 the order is 3, 4, 5, 6, 7, 0, 1, 2.
        const int track = (last + n) % kTrackCount;
        form.ListTrack(track);
        CheckListing(form, track);
        listings[std::size_t(track)] = Lines(form);
    }
    return listings;
}

std::unique_ptr<TForm1> LoadedAlone(const std::string &path)
{
    // A window that has seen no other load, so its state depends on this file alone.
    auto fresh = std::make_unique<TForm1>(nullptr);
    // The dialog answers with path each time it is shown.
    fresh->OpenDialog->SetChooser([&path](TOpenDialog &) { return std::optional(path); });
    fresh->FileOpen->Click();
    return fresh;
}

void CheckLoaded(TForm1 &form, const FuzzFile &file)
{
    Check(std::string(form.PathBuf) == file.Path, "PathBuf does not name the file");
    Check(form.FilePath->Text() == file.Path, "FilePath does not name the file");

    // A load keeps at most kImageSize bytes, so a longer file is cut there and only its first
    // bytes are compared.
    const int length = int(std::min(file.Content.size(), std::size_t(kImageSize)));
    Check(form.ImageLength == length, "image length");
    Check(std::equal(file.Content.begin(), file.Content.begin() + length, form.FileImage),
        "image differs from the file");
    // A 10-byte file must leave image bytes 0 to 9 from the file, byte 10 as 0xFF and every later
    // byte zero; a file that fills the image has no such mark.
    if (length < kImageSize) {
        Check(form.FileImage[length] == 0xFF, "no 0xFF where the file ends");
        Check(AllZero(form.FileImage + length + 1, std::size_t(kImageSize - length - 1)),
            "bytes past the end of the file");
    }
    CheckSplit(form);
    CheckRadioButtons(form);

    // Read before AllListings, which relists every track and changes what the list shows.
    const std::string shown = Lines(form);
    const int selected = form.SelectedTrack();
    // The selected track is listed last, so afterwards the list again shows what the load left
    // there.
    const auto listings = AllListings(form, selected);
    Check(shown == listings[std::size_t(selected)], "the list does not show the selected track");

    // The in-memory file never changes after it is written, so the fresh window reads the very
    // bytes this window read.
    const std::unique_ptr<TForm1> fresh = LoadedAlone(file.Path);
    Check(Texts(*fresh) == Texts(form), "header differs from a fresh window's");
    for (int n = 0; n < 28; ++n)
        Check(fresh->TimeSigButton(n)->Enabled() == form.TimeSigButton(n)->Enabled(),
            "time-signature buttons differ from a fresh window's");
    Check(fresh->ImageLength == form.ImageLength
            && std::memcmp(fresh->FileImage, form.FileImage, sizeof form.FileImage) == 0
            && std::memcmp(fresh->TrackLength, form.TrackLength, sizeof form.TrackLength) == 0
            && std::memcmp(fresh->TrackData, form.TrackData, sizeof form.TrackData) == 0,
        "song record differs from a fresh window's");
    // The record being the same, the other listings are too.
    Check(Lines(*fresh) == listings[0], "the first track differs from a fresh window's");
}

// The window under test, its scripted dialog and what the dialog holds.
struct Session
{
    std::unique_ptr<TForm1> Form = std::make_unique<TForm1>(nullptr);
    std::vector<std::unique_ptr<FuzzFile>> Files;
    std::optional<std::string> Answer; // what the dialog answers next; nothing: cancel
    std::string DialogName; // the dialog's FileName: the last confirmed path
    const FuzzFile *DialogFile = nullptr; // the file it names, or none when it cannot be read
    std::vector<std::pair<std::string, bool>> Chosen; // every path confirmed, and whether readable

    Session()
    {
        // The dialog returns whatever Answer holds when Click shows it, so Load must set Answer
        // before clicking.
        Form->OpenDialog->SetChooser([this](TOpenDialog &) { return Answer; });
    }

    void Load(std::optional<std::string> path, const FuzzFile *file)
    {
        // Only a confirmed path changes the dialog's name and file; a cancel keeps both, so a
        // cancel after a readable path expects that file loaded again.
        if (path) {
            DialogName = *path;
            DialogFile = file;
            Chosen.emplace_back(*path, file != nullptr);
        }
        Answer = std::move(path);
        // A load may change the window only while the dialog names a readable file; in every other
        // case a snapshot is taken to prove nothing moved.
        const bool mayChange = !DialogName.empty() && DialogFile;
        std::optional<Snapshot> before;
        if (!mayChange)
            before.emplace(*Form);
        try {
            Form->FileOpen->Click();
        } catch (const EFOpenError &error) {
            // A refusal must come only for an unreadable name, must name the dialog's path, give a
            // reason, and leave the snapshot as it was.
            Check(!mayChange, "a readable file was refused", error.Message());
            Check(error.FileName() == DialogName, "the error does not name the file");
            Check(!error.Reason().empty(), "the error gives no reason");
            Check(Snapshot(*Form) == *before, "a refused file changed the window");
            return;
        } catch (const std::exception &error) {
            // Any other exception ends the run as a failure, with its message as the detail.
            Fail("unexpected exception", error.what());
        }
        // Without an exception, an unreadable dialog name is a violation; only a dialog that has
        // never confirmed a path may return without loading.
        Check(mayChange || DialogName.empty(), "an unreadable path loaded", DialogName);
        if (!mayChange) {
            Check(Snapshot(*Form) == *before, "a cancelled first dialog changed the window");
            return;
        }
        CheckLoaded(*Form, *DialogFile);
    }

    void AddFile(Bytes content)
    {
        Files.push_back(std::make_unique<FuzzFile>(std::move(content)));
        // Each new file is loaded at once through the dialog, which also records it in Chosen.
        Load(Files.back()->Path, Files.back().get());
    }

    void CheckTrackButton(int track)
    {
        const bool was = Form->TrackButton(track)->Checked();
        const std::string before = Lines(*Form);
        Form->TrackButton(track)->SetChecked(true);
        Check(Form->SelectedTrack() == track, "the checked track button is not selected");
        for (int i = 0; i < kRadioCount; ++i)
            Check(Radio(*Form, i)->Checked() == (i == 28 + track), "another radio button checked");
        const std::string shown = Lines(*Form);
        // Checking a button that was already checked must leave the list untouched.
        if (was) {
            Check(shown == before, "checking a checked button changed the list");
            return;
        }
        // Listing the track by hand must give the lines the button showed, which proves the button
        // listed its own track.
        Form->ListTrack(track);
        Check(Lines(*Form) == shown, "the track button did not list its track");
    }

    void CheckTimeSigButton(int index)
    {
        const std::string before = Lines(*Form);
        Form->TimeSigButton(index)->SetChecked(true);
        // Checking a time-signature button unchecks every track button, so no track is selected,
        // yet the list keeps its lines.
        Check(Form->SelectedTrack() == kNoTrack, "a track button stayed checked");
        Check(Lines(*Form) == before, "a time-signature button changed the list");
    }

    void ListDirectly(int track)
    {
        Form->ListTrack(track);
        // An out-of-range track, any value from -128 to 127 outside the tracks, must leave the
        // list empty.
        if (track < 0 || track >= kTrackCount)
            Check(Form->TrackList->Items()->Count() == 0, "a track out of range was listed");
        else
            CheckListing(*Form, track);
    }
};

std::string ReadStream(std::FILE *stream, char *&buffer, std::size_t &size)
{
    // fclose flushes the stream and sets buffer and size to the final contents, so the string is
    // built only after it; the caller then frees the buffer.
    std::fclose(stream);
    std::string text(buffer, size);
    std::free(buffer);
    return text;
}

// kestro-dump on the paths the dialog confirmed (the first eight), with options from `flags`:
// one line on stderr per path it cannot read, exit status 1 when there is one, and on stdout only
// terminal-safe text, or one JSON object per file read.
void CheckDump(const std::vector<std::pair<std::string, bool>> &chosen, std::uint8_t flags)
{
    DumpOptions options;
    // Bit 0 turns on JSON, bit 1 bytes, and the rest choose the track: flags 0x0D give JSON on,
    // bytes off, and 3 % (kTrackCount + 1), which is 3 with eight tracks.
    options.Json = flags & 1;
    options.Bytes = flags & 2;
    options.Track = (flags >> 2) % (kTrackCount + 1);
    std::size_t readable = 0;
    std::string expectedErrors;
    // Only the first eight confirmed paths go to the dump; each unreadable one adds the start its
    // error line must have.
    for (std::size_t i = 0; i < chosen.size() && i < 8; ++i) {
        options.Files.push_back(chosen[i].first);
        if (chosen[i].second)
            ++readable;
        else
            expectedErrors += "kestro-dump: " + chosen[i].first + ": ";
    }
    char *outBuffer = nullptr;
    char *errBuffer = nullptr;
    std::size_t outSize = 0;
    std::size_t errSize = 0;
    std::FILE *out = open_memstream(&outBuffer, &outSize);
    std::FILE *err = open_memstream(&errBuffer, &errSize);
    if (!out || !err)
        Fail("open_memstream failed");
    const int status = RunDump(options, out, err);
    const std::string text = ReadStream(out, outBuffer, outSize);
    const std::string errors = ReadStream(err, errBuffer, errSize);

    // The exit status is 0 only when every path passed could be read, and 1 otherwise.
    Check(status == (readable == options.Files.size() ? 0 : 1), "dump exit status");
    std::string errorStarts;
    for (std::size_t begin = 0; begin < errors.size();) {
        const std::size_t end = errors.find('\n', begin);
        Check(end != std::string::npos, "dump error without a newline");
        const std::string line = errors.substr(begin, end - begin);
        // Each error line is cut after its last ": ", keeping the program and path part and
        // dropping the reason, and the cuts are joined in order to match expectedErrors.
        errorStarts += line.substr(0, line.rfind(": ") + 2);
        begin = end + 1;
    }
    Check(errorStarts == expectedErrors, "dump errors do not name the unreadable files", errors);
    Check(IsTerminalSafe(text), "dump output is not terminal-safe text");
    Check(text.empty() || text.back() == '\n', "dump output does not end with a newline");
    if (!options.Json)
        return;
    std::size_t objects = 0;
    for (std::size_t begin = 0; begin < text.size(); ++objects) {
        const std::size_t end = text.find('\n', begin);
        // Parsing with exceptions off yields a discarded value on bad text, which then fails
        // is_object instead of throwing.
        const auto object = nlohmann::json::parse(text.substr(begin, end - begin), nullptr, false);
        // tracks holds one element when a track was chosen and one per track otherwise.
        Check(object.is_object() && object.contains("file") && object.contains("header")
                && object["tracks"].is_array()
                && object["tracks"].size() == (options.Track ? 1u : std::size_t(kTrackCount)),
            "dump JSON line is not a file's object");
        begin = end + 1;
    }
    Check(objects == readable, "dump JSON lines are not one per file read");
}

Bytes LiteralFile(Reader &input)
{
    // Three bytes give the length, taken modulo kMaxFileSize + 1 so it lies in 0 to kMaxFileSize;
    // Take may return fewer bytes when the input ends.
    const std::size_t length = input.Number(3) % (kMaxFileSize + 1);
    const auto bytes = input.Take(length);
    return Bytes(bytes.begin(), bytes.end());
}

// Given bytes, then a fill byte up to the length: large files from small inputs.
Bytes PaddedFile(Reader &input)
{
    const std::size_t length = input.Number(3) % (kMaxFileSize + 1);
    const std::uint8_t fill = input.Byte();
    // Length 5000, fill 0x90 and count 3 give three input bytes followed by 4997 bytes of 0x90;
    // the count never exceeds the length.
    const auto bytes = input.Take(std::min<std::size_t>(input.Number(2), length));
    Bytes file(bytes.begin(), bytes.end());
    file.resize(length, fill);
    return file;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Static, so the folder is created once per process and removed by its destructor at exit.
    static UnreadablePaths paths;
    Unreadable = &paths;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    Reader input({data, size});
    // A new Session per input, so each input starts from a fresh window with no files and an empty
    // dialog.
    Session session;
    for (int step = 0; step < kMaxSteps && !input.AtEnd(); ++step) {
        const std::uint8_t operation = input.Byte();
        // Only the low three bits pick the operation; the upper bits are ignored.
        switch (operation % 8) {
        case 0:
        case 1:
            // Case 0 makes a literal file and case 1 a padded one; once the file limit is reached
            // both fall through to a cancel.
            if (session.Files.size() < kMaxFiles) {
                session.AddFile(operation % 8 == 0 ? LiteralFile(input) : PaddedFile(input));
                break;
            }
            [[fallthrough]];
        case 2:
            session.Load(std::nullopt, nullptr); // cancel
            break;
        case 3: {
            const auto &paths = Unreadable->Paths;
            // One byte picks any of the unreadable paths, wrapping by their count.
            session.Load(paths[input.Byte() % paths.size()], nullptr);
            break;
        }
        case 4:
            session.CheckTrackButton(input.Byte() % kTrackCount);
            break;
        case 5:
            session.CheckTimeSigButton(input.Byte() % 28);
            break;
        case 6:
            // Reloads an earlier file by its path; with no files yet this step reads no further
            // byte.
            if (!session.Files.empty()) {
                const FuzzFile &file = *session.Files[input.Byte() % session.Files.size()];
                session.Load(file.Path, &file);
            }
            break;
        case 7:
            // The byte is read as signed, from -128 to 127, so negative and too-large track
            // numbers reach ListTrack.
            session.ListDirectly(std::int8_t(input.Byte()));
            break;
        }
    }
    // The dump's options come from the input's last byte, which earlier steps may also have read.
    CheckDump(session.Chosen, size ? data[size - 1] : 0);
    return 0;
}
