/*
 * Shelves are turned into JSON bytes and back, and stored on a real file system inside temporary
 * folders. The JSON tests fix the exact output, the values that must survive a round trip and the
 * input that must be refused. The storage tests keep three load results apart: loaded, missing and
 * unreadable; the difference matters because a missing file may be replaced by a later save, while
 * an unreadable one must stay as it is. Saves are made to fail at chosen steps through subclasses
 * of DurableFile or through folder permissions, after which the old file must be intact and no
 * temporary file left.
 */
#include "desk/ShelfJson.h"
#include "desk/Storage.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <set>
#include <limits>
#include <ostream>

#include <grp.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Desk::starter() gives a new id on each call, so the tests put in fixed ids to get repeatable
// bytes and comparable shelves.
const QUuid kDeskID = QUuid::fromString(QStringLiteral("6f1c2a3b-4d5e-4f60-8a71-92b3c4d5e6f7"));
const QUuid kOtherID = QUuid::fromString(QStringLiteral("00112233-4455-6677-8899-aabbccddeeff"));

Shelf starterShelf()
{
    Desk desk = Desk::starter();
    desk.id = kDeskID;
    Shelf shelf;
    shelf.desks = {desk};
    // currentID must name a desk of the shelf, so it is taken from the desk after its id was
    // replaced.
    shelf.currentID = desk.id;
    return shelf;
}

// A shelf in which every optional field is present, with values that are easy to lose:
// a fractional date, a non-ASCII note, a short paste, an unknown decor key.
Shelf everyFieldShelf()
{
    Shelf shelf = starterShelf();
    Desk second;
    second.id = kOtherID;
    second.name = QStringLiteral("작업 책상 🐈‍⬛");
    second.mood = Mood::sunset;
    second.components = {2, 1};
    second.decor = {{QStringLiteral("keys"), 2}, {QStringLiteral("unknownSlot"), 7}};
    second.placementVersion = 1;
    second.powered = false;
    second.paste = ThermalPattern{};
    second.paste->cells[5] = 3;
    second.displayChoice = QStringLiteral("aurora");
    FocusSession focus;
    focus.mode = FocusMode::longRest;
    focus.workMinutes = 50;
    focus.completed = 7;
    // The literal has more digits than a double can hold; what has to survive is the nearest
    // double, which EveryFieldRoundTrips expects to be written as 788918400.1234568.
    focus.end = Date{788918400.123456789};
    focus.held = 12.5;
    second.focus = focus;
    // The line break, the quotes and the backslash need escapes in JSON, so a slip in escaping or
    // unescaping changes this note.
    second.note = QStringLiteral("줄 하나\n\"따옴표\" \\ 그리고 \u202e");
    shelf.desks.push_back(second);
    shelf.pinnedID = kDeskID;
    PrizeBook book;
    book.owned.insert(QStringLiteral("gpu.3"));
    book.stars = 9999999;
    book.fraction = 59.999;
    book.totalTime = 123456.75;
    book.latest = QStringLiteral("gpu.3");
    shelf.inventory = book;
    return shelf;
}

// A file that cannot be opened gives a marker text instead of empty bytes, so a lost file does not
// compare equal to an empty one.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<missing>";
    return file.readAll();
}

// The ASSERT macros leave only this helper, not the calling test. A caller that must stop on
// failure has to wrap the call in ASSERT_NO_FATAL_FAILURE.
void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

class ShelfFolder : public ::testing::Test {
protected:
    // Each test gets its own folder, deleted with the fixture. A test that takes away permissions
    // must give them back before it ends, or the folder may not be removable.
    QTemporaryDir m_folder;
    QString path(const QString& name = QStringLiteral("desk-shelf-v1.json")) const
    {
        return m_folder.filePath(name);
    }
};

// Permission bits do not stop root, so what must fail for a user runs in a child process
// that, when the tests run as root, first becomes the unprivileged "nobody".
constexpr uid_t kNobody = 65534;

// Returns the result of work, or 100 if the child could not give up root, or -1 if the child could
// not be started, waited for or did not exit normally. An exit status carries only 8 bits, so work
// should return small non-negative numbers. Checks made inside work would be recorded in the
// child's memory and lost, so the parent has to judge the returned number.
int exitCodeAsAUser(const std::function<int()>& work)
{
    const pid_t child = ::fork();
    if (child == 0) {
        // The order matters: groups and group id go first, because after setuid the process no
        // longer has the right to change them.
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
            ::_exit(100);
        ::_exit(work());
    }
    // waitpid has to report this very child, and WEXITSTATUS has a meaning only after a normal
    // exit, which is why WIFEXITED is tested before it is used.
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// Hands folders to the user the child runs as, when that is not this process's user.
void giveToTheUser(const QStringList& paths)
{
    // Without root the child keeps this process's user, who already owns the folders, and chown to
    // another user would fail.
    if (::geteuid() != 0)
        return;
    for (const QString& path : paths)
        ASSERT_EQ(::chown(QFile::encodeName(path).constData(), kNobody, kNobody), 0);
}

void setMode(const QString& path, mode_t mode)
{
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

// lstat looks at a link itself and does not follow it, so a link swapped for a file shows up as a
// changed type. The result is 0 when the path cannot be examined, for instance below a loop of
// links.
mode_t linkMode(const QString& path)
{
    struct stat status{};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode : 0;
}

} // namespace

TEST(ShelfJson, StarterDeskIsWrittenAsGoldenBytes)
{
    const auto bytes = ShelfJson::encode(starterShelf());
    ASSERT_TRUE(bytes);
    // Pins the key order, upper-case ids, text left as UTF-8 and the absence of optional fields
    // that are not set. The adjacent literals join into one line without breaks. A change in these
    // bytes is a change of the file format.
    const QByteArray golden =
        R"({"desks":[{"id":"6F1C2A3B-4D5E-4F60-8A71-92B3C4D5E6F7","name":"나의 책상","mood":2,)"
        R"("components":[0,0,0,0,0,0,0,0],"decor":{"books":0,"clock":2,"drapes":2,"frame":2,)"
        R"("garland":1,"ivy":1,"keys":1,"library":0,"mat":1,"memo":2,"mouse":1,"mug":2,"paper":1,)"
        R"("pet":0,"plant":0,"screen":1,"shelf":0,"sill":0,"speaker":0,"timer":0},)"
        R"("placementVersion":3,"powered":true}],"currentID":"6F1C2A3B-4D5E-4F60-8A71-92B3C4D5E6F7"})";
    EXPECT_EQ(*bytes, golden);
}

TEST(ShelfJson, StarterDesk)
{
    const Desk desk = Desk::starter();
    EXPECT_EQ(desk.components, std::vector<std::int64_t>(8, 0));
    EXPECT_TRUE(desk.powered);
    EXPECT_EQ(desk.decor.size(), 20u);
    EXPECT_EQ(desk.decor.at(QStringLiteral("screen")), 1);
    EXPECT_EQ(desk.decor.at(QStringLiteral("mug")), 2);
    EXPECT_EQ(desk.mood, Mood::night);
    EXPECT_EQ(desk.placementVersion, 3);
    EXPECT_EQ(desk.name, QStringLiteral("나의 책상"));
    EXPECT_FALSE(desk.id.isNull());
    // Two starter desks must not share an id, since currentID and pinnedID refer to desks by id.
    EXPECT_NE(Desk::starter().id, desk.id);
}

TEST(ShelfJson, EveryFieldRoundTrips)
{
    const Shelf shelf = everyFieldShelf();
    const auto bytes = ShelfJson::encode(shelf);
    ASSERT_TRUE(bytes);
    // These 16 digits are enough to read back the same double; fewer decimals could bend the date
    // and break the equality below.
    EXPECT_TRUE(bytes->contains("\"end\":788918400.1234568")) << bytes->constData();
    EXPECT_TRUE(bytes->contains("작업 책상")) << "non-ASCII text is written as UTF-8";
    const auto decoded = ShelfJson::decode(*bytes);
    ASSERT_TRUE(decoded.shelf) << decoded.error.toStdString();
    EXPECT_EQ(*decoded.shelf, shelf);
}

// JSON has no notation for NaN or infinity, so encode gives no bytes at all instead of a file that
// could not be read again.
TEST(ShelfJson, NonFiniteNumbersCannotBeEncoded)
{
    Shelf shelf = everyFieldShelf();
    shelf.inventory->fraction = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(ShelfJson::encode(shelf));
    // Starts again from a valid shelf, so that the infinite date is the only thing left to object
    // to.
    shelf = everyFieldShelf();
    shelf.desks[1].focus->end = Date{std::numeric_limits<double>::infinity()};
    EXPECT_FALSE(ShelfJson::encode(shelf));
}

TEST(ShelfJson, ReadingIsLenientWhereTheFormatAllows)
{
    const QByteArray id = "\"6f1c2a3b-4d5e-4f60-8a71-92b3c4d5e6f7\"";
    // What is allowed here: an unknown key, keys in another order, lower-case ids, null for an
    // optional field, an absent placementVersion, an empty name, and 2.0 where an integer is
    // meant. 5000000000 does not fit 32 bits, so components must be read as 64-bit values; 255 is
    // the largest value a paste cell can hold.
    const QByteArray bytes = "{\"extra\":[1,2],\"currentID\":" + id + ",\"inventory\":null,\"pinnedID\":null,"
        "\"desks\":[{\"powered\":false,\"decor\":{\"notASlot\":9},\"components\":[5000000000,2.0],"
        "\"mood\":2.0,\"name\":\"\",\"id\":" + id + ",\"paste\":{\"cells\":[4,255]},\"note\":null}]}";
    const auto decoded = ShelfJson::decode(bytes);
    ASSERT_TRUE(decoded.shelf) << decoded.error.toStdString();
    const Shelf& shelf = *decoded.shelf;
    EXPECT_FALSE(shelf.inventory);
    EXPECT_FALSE(shelf.pinnedID);
    EXPECT_EQ(shelf.currentID, kDeskID);
    ASSERT_EQ(shelf.desks.size(), 1u);
    EXPECT_EQ(shelf.desks[0].components, (std::vector<std::int64_t>{5000000000, 2}));
    EXPECT_EQ(shelf.desks[0].decor.at(QStringLiteral("notASlot")), 9);
    EXPECT_EQ(shelf.desks[0].paste->cells, (std::vector<std::uint8_t>{4, 255}));
    EXPECT_EQ(shelf.desks[0].mood, Mood::night);
    EXPECT_FALSE(shelf.desks[0].note);
    EXPECT_FALSE(shelf.desks[0].placementVersion);
}

// The description also becomes the test name, so it must differ from the other rows by more than
// punctuation.
struct UnreadableCase {
    const char* what;
    QByteArray bytes;
};

// Names the row in failure messages instead of dumping its bytes.
void PrintTo(const UnreadableCase& row, std::ostream* out)
{
    *out << row.what;
}

class UnreadableFile : public ::testing::TestWithParam<UnreadableCase> {};

TEST_P(UnreadableFile, IsRefusedAndLeftUntouched)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("desk-shelf-v1.json"));
    writeAll(path, GetParam().bytes);
    // Only load is called here. Reading must not repair, rename or empty a file it cannot
    // understand, so the bytes are compared again at the end.
    const Storage storage{path};
    const auto loaded = storage.load();
    EXPECT_EQ(loaded.status, Storage::Loaded::Status::unreadable) << GetParam().what;
    // There is no partial result: one bad value refuses the whole shelf.
    EXPECT_FALSE(loaded.shelf);
    EXPECT_EQ(readAll(path), GetParam().bytes);
}

namespace {
// A valid one-desk file with one piece replaced.
QByteArray shelfWith(const QByteArray& deskExtra, const QByteArray& topExtra = {},
                     const QByteArray& id = "\"6F1C2A3B-4D5E-4F60-8A71-92B3C4D5E6F7\"")
{
    return "{\"desks\":[{\"id\":" + id + ",\"name\":\"a\",\"components\":[],\"decor\":{},\"powered\":false"
        + deskExtra + "}],\"currentID\":\"6F1C2A3B-4D5E-4F60-8A71-92B3C4D5E6F7\"" + topExtra + "}";
}
// Arrays nested this many levels.
QByteArray nested(int levels)
{
    return QByteArray(levels, '[') + QByteArray(levels, ']');
}
// Left open on purpose: a row adds the completed field and the closing brace itself.
const QByteArray kFocus = ",\"focus\":{\"mode\":\"work\",\"workMinutes\":25,\"restMinutes\":5,\"longMinutes\":15,";
} // namespace

// shelfWith writes no mood, so rows add a valid one first to leave a single fault. The UUID
// without hyphens has digits in their places and is still 36 characters long, so a length check
// alone would accept it. Depth counts the outer object: 1 + 64 arrays make 65 levels, one too
// many. The NUL row passes its length, 13, because a C string would end at the first byte. The BOM
// literal is split from the id, or its hex escape would swallow the digits that follow.
INSTANTIATE_TEST_SUITE_P(
    ShelfFile, UnreadableFile,
    ::testing::Values(
        UnreadableCase{"empty file", ""},
        UnreadableCase{"not JSON", "desks"},
        UnreadableCase{"truncated", shelfWith(",\"mood\":0").chopped(3)},
        UnreadableCase{"top level array", "[]"},
        UnreadableCase{"missing currentID", "{\"desks\":[]}"},
        UnreadableCase{"null required key", shelfWith(",\"mood\":null")},
        UnreadableCase{"missing mood", shelfWith("")},
        UnreadableCase{"mood 3", shelfWith(",\"mood\":3")},
        UnreadableCase{"fractional mood", shelfWith(",\"mood\":1.5")},
        UnreadableCase{"mood as string", shelfWith(",\"mood\":\"1\"")},
        UnreadableCase{"overflowing number", shelfWith(",\"mood\":0,\"placementVersion\":1e999")},
        UnreadableCase{"fractional component", shelfWith(",\"mood\":0,\"components\":[0.5]")},
        UnreadableCase{"integer beyond 64 bits", shelfWith(",\"mood\":0,\"placementVersion\":18446744073709551615")},
        UnreadableCase{"powered as number", shelfWith(",\"mood\":0,\"powered\":1")},
        UnreadableCase{"braced UUID", shelfWith(",\"mood\":0", {}, "\"{6F1C2A3B-4D5E-4F60-8A71-92B3C4D5E6F7}\"")},
        UnreadableCase{"short UUID", shelfWith(",\"mood\":0", {}, "\"6F1C2A3B-4D5E-4F60-8A71-92B3C4D5E6F\"")},
        UnreadableCase{"UUID without hyphens", shelfWith(",\"mood\":0", {}, "\"6F1C2A3B04D5E04F6008A71092B3C4D5E6F7\"")},
        UnreadableCase{"unknown focus mode", shelfWith(",\"mood\":0" + kFocus + "\"completed\":0}").replace("\"work\"", "\"nap\"")},
        UnreadableCase{"fractional minutes", shelfWith(",\"mood\":0" + kFocus + "\"completed\":0.5}")},
        UnreadableCase{"paste cell 256", shelfWith(",\"mood\":0,\"paste\":{\"cells\":[256]}")},
        UnreadableCase{"paste without cells", shelfWith(",\"mood\":0,\"paste\":{}")},
        UnreadableCase{"decor variant as text", shelfWith(",\"mood\":0,\"decor\":{\"mat\":\"1\"}")},
        UnreadableCase{"owned id not text", shelfWith(",\"mood\":0", ",\"inventory\":{\"owned\":[1],\"stars\":0,\"fraction\":0,\"totalTime\":0}")},
        UnreadableCase{"invalid UTF-8", shelfWith(",\"mood\":0,\"note\":\"\xff\"")},
        UnreadableCase{"NUL byte before a second object",
                       shelfWith(",\"mood\":0") + QByteArray("\0{\"desks\":[]}", 13)},
        UnreadableCase{"NUL byte inside a string", shelfWith(",\"mood\":0,\"note\":\"a" + QByteArray(1, '\0') + "b\"")},
        UnreadableCase{"65 levels deep", shelfWith(",\"mood\":0", ",\"extra\":" + nested(64))},
        UnreadableCase{"100000 nested arrays", nested(100'000)},
        UnreadableCase{"100000 nested arrays in a note", shelfWith(",\"mood\":0,\"note\":" + nested(100'000))},
        UnreadableCase{"37 character UUID", shelfWith(",\"mood\":0", {}, "\"\xEF\xBB\xBF" "6F1C2A3B-4D5E-4F60-8A71-92B3C4D5E6F7\"")},
        UnreadableCase{"int64 minimum minus one", shelfWith(",\"mood\":0,\"placementVersion\":-9223372036854775809")},
        UnreadableCase{"int64 maximum plus one", shelfWith(",\"mood\":0,\"placementVersion\":9223372036854775808")}),
    [](const ::testing::TestParamInfo<UnreadableCase>& info) {
        // Test names may hold only letters, digits and underscores, so "65 levels deep" becomes
        // "65_levels_deep". The cast is needed because isalnum is undefined for negative char
        // values.
        std::string name = info.param.what;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

namespace {

struct KeptCase {
    const char* what;
    QByteArray bytes;
    // Receives the decoded shelf before it is written again. An ASSERT inside such a function ends
    // only that function; the round trip in the test still runs.
    std::function<void(const Shelf&)> check;
};

void PrintTo(const KeptCase& row, std::ostream* out)
{
    *out << row.what;
}

// Readable files whose values are easy to bend on the way in: each is kept as written,
// and writes back to the same shelf.
class KeptAsWritten : public ::testing::TestWithParam<KeptCase> {};

// The same character in two forms: U+FEFF as decoded text and its three UTF-8 bytes for building
// files. Text decoders often drop it at the start of a string, which would change keys and ids
// without notice.
const QString kBom(QChar(0xFEFF));
const QByteArray kBomBytes = "\xEF\xBB\xBF";

} // namespace

TEST_P(KeptAsWritten, DecodesAndRoundTrips)
{
    const auto decoded = ShelfJson::decode(GetParam().bytes);
    ASSERT_TRUE(decoded.shelf) << GetParam().what << ": " << decoded.error.toStdString();
    // The check functions use desks[0], so the shelf must hold its one desk before they run.
    ASSERT_EQ(decoded.shelf->desks.size(), 1u);
    GetParam().check(*decoded.shelf);
    const auto bytes = ShelfJson::encode(*decoded.shelf);
    ASSERT_TRUE(bytes);
    // Comparing with a second decode shows that encode loses nothing that the first decode
    // accepted; comparing bytes would fail, since the input need not be in the form encode writes.
    const auto again = ShelfJson::decode(*bytes);
    ASSERT_TRUE(again.shelf) << again.error.toStdString();
    EXPECT_EQ(*again.shelf, *decoded.shelf);
}

// shelfWith already contains an empty decor, so the first row also relies on the later of two
// equal keys winning. 1 + 63 levels make 64, the deepest that is accepted. In the bracket row the
// 100,000 brackets, an escaped quote and a brace are plain text of 100,002 characters: they must
// not count as nesting, and the escaped quote must not end the string.
INSTANTIATE_TEST_SUITE_P(
    ShelfFile, KeptAsWritten,
    ::testing::Values(
        KeptCase{"BOM before a decor key", shelfWith(",\"mood\":0,\"decor\":{\"screen\":1,\"" + kBomBytes + "screen\":2}"),
                 [](const Shelf& shelf) {
                     const auto& decor = shelf.desks[0].decor;
                     // If the BOM were dropped, both keys would become "screen" and one value
                     // would overwrite the other, leaving a single entry.
                     EXPECT_EQ(decor.size(), 2u);
                     EXPECT_EQ(decor.at(QStringLiteral("screen")), 1);
                     EXPECT_EQ(decor.at(kBom + QStringLiteral("screen")), 2);
                 }},
        KeptCase{"BOM before an owned id",
                 shelfWith(",\"mood\":0", ",\"inventory\":{\"owned\":[\"" + kBomBytes + "cpu.3\"],\"stars\":0,\"fraction\":0,\"totalTime\":0}"),
                 [](const Shelf& shelf) {
                     ASSERT_TRUE(shelf.inventory);
                     EXPECT_EQ(shelf.inventory->owned, (std::set<QString>{kBom + QStringLiteral("cpu.3")}));
                 }},
        KeptCase{"BOM before a display choice", shelfWith(",\"mood\":0,\"displayChoice\":\"" + kBomBytes + "aurora\""),
                 [](const Shelf& shelf) { EXPECT_EQ(shelf.desks[0].displayChoice, kBom + QStringLiteral("aurora")); }},
        KeptCase{"BOM as the whole name", shelfWith(",\"mood\":0").replace("\"name\":\"a\"", "\"name\":\"" + kBomBytes + "\""),
                 [](const Shelf& shelf) { EXPECT_EQ(shelf.desks[0].name, kBom); }},
        KeptCase{"int64 minimum", shelfWith(",\"mood\":0,\"placementVersion\":-9223372036854775808"),
                 [](const Shelf& shelf) {
                     // This value has no positive counterpart in 64 bits, so parsing the digits
                     // first and negating afterwards would overflow. A detour through double would
                     // lose the neighbouring maximum, 9223372036854775807.
                     EXPECT_EQ(shelf.desks[0].placementVersion, std::numeric_limits<std::int64_t>::min());
                 }},
        KeptCase{"int64 maximum", shelfWith(",\"mood\":0,\"placementVersion\":9223372036854775807"),
                 [](const Shelf& shelf) {
                     EXPECT_EQ(shelf.desks[0].placementVersion, std::numeric_limits<std::int64_t>::max());
                 }},
        KeptCase{"64 levels deep", shelfWith(",\"mood\":0", ",\"extra\":" + nested(63)), [](const Shelf&) {}},
        KeptCase{"brackets inside a string", shelfWith(",\"mood\":0,\"note\":\"" + QByteArray(100'000, '[') + "\\\"{\""),
                 [](const Shelf& shelf) { EXPECT_EQ(shelf.desks[0].note->size(), 100'002); }}),
    [](const ::testing::TestParamInfo<KeptCase>& info) {
        std::string name = info.param.what;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

namespace {

struct PlaceCase {
    const char* what;
    // Makes the thing in the folder and gives the shelf path that leads to it.
    std::function<QString(const QString& folder)> make;
};

// symlink does not look at its target, so links to themselves or to names that do not exist yet
// can be made. EXPECT is used because ASSERT cannot leave a function that returns a value.
QString makeLink(const QString& target, const QString& link)
{
    EXPECT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()), 0);
    return link;
}

void PrintTo(const PlaceCase& row, std::ostream* out)
{
    *out << row.what;
}

class UnreadablePlace : public ::testing::TestWithParam<PlaceCase> {};

} // namespace

// Something is there, or may be, but it is no plain file that can be read: never taken
// for a missing file (which a later save would replace), and reading never hangs.
TEST_P(UnreadablePlace, IsRefusedAndLeftAsItWas)
{
    QTemporaryDir folder;
    const QString path = GetParam().make(folder.path());
    // Recorded before load, so the comparison at the end notices if reading removed the entry,
    // replaced it or changed its permissions. For paths that cannot be resolved it is 0 both
    // times.
    const mode_t before = linkMode(path);
    const auto loaded = Storage{path}.load();
    EXPECT_EQ(loaded.status, Storage::Loaded::Status::unreadable) << GetParam().what;
    EXPECT_FALSE(loaded.shelf);
    EXPECT_EQ(linkMode(path), before);
}

INSTANTIATE_TEST_SUITE_P(
    ShelfFile, UnreadablePlace,
    ::testing::Values(
        PlaceCase{"folder in place of the file",
                  [](const QString& folder) {
                      // The folder bears the very name of the shelf file; it exists, so the answer
                      // must not be missing.
                      const QString path = folder + QStringLiteral("/desk-shelf-v1.json");
                      EXPECT_TRUE(QDir().mkpath(path));
                      return path;
                  }},
        PlaceCase{"link to itself",
                  [](const QString& folder) {
                      const QString path = folder + QStringLiteral("/desk-shelf-v1.json");
                      // Following the link leads back to the link, so the system gives up with an
                      // error that differs from "no such file".
                      return makeLink(path, path);
                  }},
        PlaceCase{"loop of two links",
                  [](const QString& folder) {
                      const QString path = folder + QStringLiteral("/desk-shelf-v1.json");
                      // The first link points at a path that the second call then creates as a
                      // link back, which closes the loop.
                      makeLink(path, folder + QStringLiteral("/other"));
                      return makeLink(folder + QStringLiteral("/other"), path);
                  }},
        PlaceCase{"folder that is a loop of links",
                  [](const QString& folder) {
                      // Here the file name is fine but its parent cannot be resolved, so whether a
                      // shelf exists there cannot be known.
                      makeLink(folder + QStringLiteral("/Hearthnook"), folder + QStringLiteral("/Hearthnook"));
                      return folder + QStringLiteral("/Hearthnook/desk-shelf-v1.json");
                  }},
        PlaceCase{"path through a plain file",
                  [](const QString& folder) {
                      // A plain file stands where a folder is expected, so the path cannot lead on
                      // to the shelf.
                      writeAll(folder + QStringLiteral("/Hearthnook"), "x");
                      return folder + QStringLiteral("/Hearthnook/desk-shelf-v1.json");
                  }},
        PlaceCase{"FIFO",
                  [](const QString& folder) {
                      const QString path = folder + QStringLiteral("/desk-shelf-v1.json");
                      // An ordinary blocking open of a FIFO for reading waits until a writer
                      // appears, and none does here; load has to return all the same.
                      EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
                      return path;
                  }},
        PlaceCase{"link to dev zero",
                  [](const QString& folder) {
                      // Reading this device never reaches an end, so a loader that reads until end
                      // of file would not return.
                      return makeLink(QStringLiteral("/dev/zero"), folder + QStringLiteral("/desk-shelf-v1.json"));
                  }},
        PlaceCase{"link to dev urandom",
                  [](const QString& folder) {
                      return makeLink(QStringLiteral("/dev/urandom"), folder + QStringLiteral("/desk-shelf-v1.json"));
                  }},
        PlaceCase{"file over 64 MB",
                  [](const QString& folder) {
                      const QString path = folder + QStringLiteral("/desk-shelf-v1.json");
                      QFile file(path);
                      EXPECT_TRUE(file.open(QIODevice::WriteOnly));
                      // One byte over the limit, 67,108,865 in all. resize sets the length without
                      // writing that much data from the test.
                      EXPECT_TRUE(file.resize(qint64{64} * 1024 * 1024 + 1));
                      return path;
                  }}),
    [](const ::testing::TestParamInfo<PlaceCase>& info) {
        std::string name = info.param.what;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

TEST_F(ShelfFolder, AShelfInAFolderThatCannotBeSearchedIsUnreadableNotMissing)
{
    const QString folder = m_folder.filePath(QStringLiteral("Hearthnook"));
    const Storage storage{folder + QStringLiteral("/desk-shelf-v1.json")};
    // save returns an error or nothing, so a false result means success.
    ASSERT_FALSE(storage.save(everyFieldShelf()));
    const QByteArray before = readAll(storage.file);
    // The temporary folder is open to its owner only, so the child needs both levels: to get
    // through the outer folder and to be bound by the owner bits of the inner one.
    ASSERT_NO_FATAL_FAILURE(giveToTheUser({m_folder.path(), folder}));
    // Read and write without the execute bit: names inside can no longer be looked up, so the
    // system refuses access to the file instead of reporting it absent.
    ASSERT_NO_FATAL_FAILURE(setMode(folder, S_IRUSR | S_IWUSR));
    const int status = exitCodeAsAUser([&] { return static_cast<int>(storage.load().status); });
    // Must come before the checks below, which read the file again, and before the fixture deletes
    // the folder.
    setMode(folder, S_IRWXU);
    EXPECT_EQ(status, static_cast<int>(Storage::Loaded::Status::unreadable));
    EXPECT_EQ(readAll(storage.file), before);
    EXPECT_EQ(storage.load().status, Storage::Loaded::Status::loaded) << "once the folder opens again";
}

TEST_F(ShelfFolder, AFinalNameOfTheFullNameLengthIsWritten)
{
    // 255 bytes is as long as a name can be; the temporary name must not add to it.
    for (const QString& name : {QString(255, u'n'), QString(85, QChar(0xCC45))}) {
        // The limit counts encoded bytes, not characters: 85 characters of three UTF-8 bytes each
        // also make 255.
        ASSERT_EQ(QFile::encodeName(name).size(), 255);
        const auto error = DurableFile().write(path(name), "bytes");
        ASSERT_FALSE(error) << error->describe().toStdString();
        EXPECT_EQ(readAll(path(name)), "bytes");
    }
    // One file per name in the loop; hidden entries are included because temporary names begin
    // with a dot.
    EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 2) << "no temporary file is left";
}

TEST_F(ShelfFolder, MissingFileIsNoError)
{
    EXPECT_EQ(Storage{path()}.load().status, Storage::Loaded::Status::missing);
}

TEST_F(ShelfFolder, ALinkThatPointsNowhereIsNoFile)
{
    // The link exists but its target does not. Unlike a loop, this counts as missing, so saving is
    // allowed, and the shelf must then be readable through the same path.
    ASSERT_TRUE(QFile::link(m_folder.filePath(QStringLiteral("gone.json")), path()));
    const Storage storage{path()};
    EXPECT_EQ(storage.load().status, Storage::Loaded::Status::missing);
    ASSERT_FALSE(storage.save(starterShelf()));
    EXPECT_EQ(storage.load().status, Storage::Loaded::Status::loaded);
}

TEST_F(ShelfFolder, SaveCreatesMissingFoldersAndReadsBack)
{
    // Neither a nor b exists yet, so save has to create two levels.
    const Storage storage{m_folder.filePath(QStringLiteral("a/b/desk-shelf-v1.json"))};
    ASSERT_FALSE(storage.save(everyFieldShelf()));
    const auto loaded = storage.load();
    ASSERT_EQ(loaded.status, Storage::Loaded::Status::loaded);
    EXPECT_EQ(*loaded.shelf, everyFieldShelf());
    EXPECT_EQ(QDir(m_folder.filePath(QStringLiteral("a/b"))).entryList(QDir::Files | QDir::Hidden).size(), 1)
        << "no temporary file is left behind";
}

TEST_F(ShelfFolder, LeftoverTemporaryFilesAreIgnored)
{
    const Storage storage{path()};
    ASSERT_FALSE(storage.save(starterShelf()));
    // Of the older form and of the current one; other hidden files are not temporaries.
    writeAll(path(QStringLiteral(".tmp-desk-shelf-v1.json.Ab12Cd")), "{\"desks\":");
    writeAll(path(QStringLiteral(".hearthnook-Xy34Zw")), "{\"desks\":");
    // Shares its prefix with the current temporary form but has five characters after it instead
    // of six, so a sweep by prefix alone would wrongly delete it.
    writeAll(path(QStringLiteral(".hearthnook-notes")), "kept");
    const auto loaded = storage.load();
    ASSERT_EQ(loaded.status, Storage::Loaded::Status::loaded);
    EXPECT_EQ(*loaded.shelf, starterShelf());
    // The content has not changed, yet the sweep must happen: it belongs to saving, not to
    // loading, which ran above with the leftovers in place.
    ASSERT_FALSE(storage.save(starterShelf()));
    EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral(".hearthnook-notes"), QStringLiteral("desk-shelf-v1.json")}))
        << "the next save sweeps them";
}

namespace {

// Fails a write once this many bytes have gone out.
class FailingAfter : public DurableFile {
public:
    // The limit covers the sum over the calls, not a single call. With 0 the first call already
    // fails.
    explicit FailingAfter(size_t limit) : m_limit(limit) {}

protected:
    ssize_t writeSome(int fd, const char* data, size_t size) const override
    {
        // Sets errno and returns -1 as the system call does on a full disk, so the caller's usual
        // error path runs.
        if (m_written >= m_limit) {
            errno = ENOSPC;
            return -1;
        }
        // Cuts the request to what is left, so with a limit of 100 a longer write first comes back
        // short and the next call fails. The bytes really go out, which leaves a partly written
        // temporary file to clean up.
        const size_t chunk = std::min(size, m_limit - m_written);
        const ssize_t written = DurableFile::writeSome(fd, data, chunk);
        if (written > 0)
            m_written += static_cast<size_t>(written);
        return written;
    }

private:
    size_t m_limit;
    // Mutable because writeSome is const in the base class. The count lasts as long as the object,
    // so each save needs a new one.
    mutable size_t m_written = 0;
};

class FailingSync : public DurableFile {
protected:
    // The bytes have been written when this fails, so a save that ignored the result would go on
    // to replace the old file.
    int syncFile(int) const override
    {
        errno = EIO;
        return -1;
    }
};

} // namespace

TEST_F(ShelfFolder, FailedSavesLeaveTheOldFileByteIdentical)
{
    const Storage storage{path()};
    ASSERT_FALSE(storage.save(starterShelf()));
    const QByteArray before = readAll(path());

    // The limits stop the save before the first byte, after one byte, in the middle, and at the
    // old file's length. The new shelf holds the starter desk and more, so it is longer and the
    // last limit still fails.
    for (size_t limit : {size_t{0}, size_t{1}, size_t{100}, static_cast<size_t>(before.size())}) {
        const auto error = storage.save(everyFieldShelf(), FailingAfter(limit));
        ASSERT_TRUE(error) << "limit " << limit;
        EXPECT_EQ(error->step, Storage::SaveError::Step::write);
        EXPECT_EQ(readAll(path()), before);
    }
    // Passing DurableFile's subclass as a temporary swaps the file operations for this one save;
    // storage itself is unchanged.
    EXPECT_TRUE(storage.save(everyFieldShelf(), FailingSync()));
    EXPECT_EQ(readAll(path()), before);

    Shelf broken = everyFieldShelf();
    // A value that cannot be written as JSON must be reported as the encode step, so the caller
    // can tell bad data from a bad disk.
    broken.inventory->totalTime = std::numeric_limits<double>::infinity();
    const auto error = storage.save(broken);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->step, Storage::SaveError::Step::encode);
    EXPECT_EQ(readAll(path()), before);
    // Counted after six failed saves: only the shelf itself may remain, hidden names included.
    EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << "temporaries removed";
}

TEST_F(ShelfFolder, SaveOverAFolderFails)
{
    // A file cannot take the place of a folder, so the failure comes in the write step and the
    // folder must still be there.
    ASSERT_TRUE(QDir().mkpath(path()));
    const auto error = Storage{path()}.save(starterShelf());
    ASSERT_TRUE(error);
    EXPECT_EQ(error->step, Storage::SaveError::Step::write);
    EXPECT_TRUE(QFileInfo(path()).isDir());
}

TEST_F(ShelfFolder, SaveUnderAFileFailsToCreateTheFolder)
{
    writeAll(path(QStringLiteral("plain")), "x");
    // "plain" is a file, so no folder can exist under that name and the save stops before it gets
    // to writing.
    const auto error = Storage{m_folder.filePath(QStringLiteral("plain/desk-shelf-v1.json"))}.save(starterShelf());
    ASSERT_TRUE(error);
    EXPECT_EQ(error->step, Storage::SaveError::Step::createFolder);
}

TEST_F(ShelfFolder, SaveIntoReadOnlyFolderFails)
{
    const Storage storage{path()};
    ASSERT_FALSE(storage.save(starterShelf()));
    const QByteArray before = readAll(path());
    ASSERT_NO_FATAL_FAILURE(giveToTheUser({m_folder.path()}));
    // Read and execute without write: the old shelf can still be found and read, but no entry can
    // be created or replaced in the folder.
    ASSERT_NO_FATAL_FAILURE(setMode(m_folder.path(), S_IRUSR | S_IXUSR));
    const int failedStep = exitCodeAsAUser([&] {
        const auto error = storage.save(everyFieldShelf());
        // 99 stands for a save that succeeded, so that case cannot be mistaken for the write step
        // expected below. It also differs from 100 and -1, which exitCodeAsAUser uses for its own
        // failures.
        return error ? static_cast<int>(error->step) : 99;
    });
    // Restored at once, so that the fixture can delete the folder.
    setMode(m_folder.path(), S_IRWXU);
    EXPECT_EQ(failedStep, static_cast<int>(Storage::SaveError::Step::write));
    EXPECT_EQ(readAll(path()), before);
    EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST(ShelfJson, DefaultFileIsInTheDataFolder)
{
    // Only the end of the path is checked, because the part before it depends on the user and the
    // system.
    EXPECT_TRUE(Storage::defaultFile().endsWith(QStringLiteral("/Hearthnook/desk-shelf-v1.json")));
}
