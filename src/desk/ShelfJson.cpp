/*
 * Turns a Shelf into JSON bytes for saving and turns such bytes back into a Shelf. Writing refuses
 * non-finite numbers first, then builds a tree of ordered JSON values and dumps it in compact
 * form. Reading checks the raw bytes, parses them, then walks the tree from the shelf down through
 * small typed readers. The first value a reader refuses throws a private exception, which the
 * outermost call turns into an error text, so one bad field rejects the whole shelf. The keys
 * written and the keys read are separate literals, so a renamed field must change in both
 * directions.
 */
#include "desk/ShelfJson.h"

#include <nlohmann/json.hpp>

#include <QStringDecoder>

#include <cmath>
#include <limits>
#include <string>

using Json = nlohmann::ordered_json;

namespace {

std::string utf8(const QString& text) { return text.toStdString(); }

// Every code point as written: QString::fromUtf8 would drop a leading U+FEFF, so that
// "\uFEFFscreen" read as "screen". The parser has already refused invalid UTF-8.
QString fromUtf8(const std::string& text)
{
    QStringDecoder decoder(QStringConverter::Utf8,
                           QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    return decoder(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
}

// ---- writing -------------------------------------------------------------------------

bool finite(double value) { return std::isfinite(value); }

Json encodeFocus(const FocusSession& focus)
{
    Json json = Json::object();
    json["mode"] = utf8(rawValue(focus.mode));
    json["workMinutes"] = focus.workMinutes;
    json["restMinutes"] = focus.restMinutes;
    json["longMinutes"] = focus.longMinutes;
    json["completed"] = focus.completed;
    // An unset time leaves its key out, and decodeFocus() takes the absent key as unset again.
    if (focus.end)
        json["end"] = focus.end->sinceReference;
    if (focus.held)
        json["held"] = *focus.held;
    return json;
}

Json encodeDesk(const Desk& desk)
{
    Json json = Json::object();
    json["id"] = utf8(ShelfJson::uuidText(desk.id));
    json["name"] = utf8(desk.name);
    json["mood"] = rawValue(desk.mood);
    json["components"] = desk.components;
    // Made an object up front: a default Json value is null, so a desk without decor would be
    // written as null, which required() refuses on reading.
    Json decor = Json::object();
    for (const auto& [slot, variant] : desk.decor)
        decor[utf8(slot)] = variant;
    json["decor"] = std::move(decor);
    if (desk.placementVersion)
        json["placementVersion"] = *desk.placementVersion;
    json["powered"] = desk.powered;
    if (desk.paste) {
        Json paste = Json::object();
        paste["cells"] = desk.paste->cells;
        json["paste"] = std::move(paste);
    }
    if (desk.displayChoice)
        json["displayChoice"] = utf8(*desk.displayChoice);
    if (desk.focus)
        json["focus"] = encodeFocus(*desk.focus);
    if (desk.note)
        json["note"] = utf8(*desk.note);
    return json;
}

Json encodeInventory(const PrizeBook& book)
{
    Json json = Json::object();
    Json owned = Json::array();
    // The set iterates in sorted order, so equal books give the same bytes however their models
    // were won.
    for (const QString& id : book.owned)
        owned.push_back(utf8(id));
    json["owned"] = std::move(owned);
    json["stars"] = book.stars;
    json["fraction"] = book.fraction;
    json["totalTime"] = book.totalTime;
    if (book.latest)
        json["latest"] = utf8(*book.latest);
    return json;
}

// JSON has no NaN or infinity, and the library would write null in their place. A null fraction
// would make the saved file unreadable, and a null end would silently read back as unset. A
// floating-point field added to the format needs a check here too.
bool allFinite(const Shelf& shelf)
{
    if (shelf.inventory && (!finite(shelf.inventory->fraction) || !finite(shelf.inventory->totalTime)))
        return false;
    for (const Desk& desk : shelf.desks) {
        if (!desk.focus)
            continue;
        if (desk.focus->end && !finite(desk.focus->end->sinceReference))
            return false;
        if (desk.focus->held && !finite(*desk.focus->held))
            return false;
    }
    return true;
}

// ---- reading -------------------------------------------------------------------------

// Thrown only inside decode() and caught there; it never leaves this file.
struct Unreadable {
    std::string reason;
};

// Marked noreturn so that a reader such as readInteger() can end in this call without returning a
// value.
[[noreturn]] void fail(const std::string& reason) { throw Unreadable{reason}; }

// Finds a key that must be present and not null. The reference points into the parsed tree, so it
// is good only while decode() holds that tree. Run asObject() on the parent first: in any other
// type find() finds nothing, and the error would blame a missing key.
const Json& required(const Json& object, const char* key)
{
    const auto it = object.find(key);
    if (it == object.end())
        fail(std::string("missing key \"") + key + "\"");
    if (it->is_null())
        fail(std::string("null for required key \"") + key + "\"");
    return *it;
}

// An explicit null counts the same as an absent key, so the field stays unset and a null pointer
// comes back.
const Json* optional(const Json& object, const char* key)
{
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return nullptr;
    return &*it;
}

const Json& asObject(const Json& value, const char* what)
{
    if (!value.is_object())
        fail(std::string(what) + " is not an object");
    return value;
}

// Whole numbers are accepted as well, so 90 reads as 90.0. Refusing non-finite values matches the
// rule allFinite() sets for writing.
double readDouble(const Json& value, const char* what)
{
    if (!value.is_number())
        fail(std::string(what) + " is not a number");
    const double number = value.get<double>();
    if (!std::isfinite(number))
        fail(std::string(what) + " is not finite");
    return number;
}

// The parser stores a number in one of three forms, and each has its branch: -5 is signed, 5 is
// unsigned and 5.0 is floating point. The signed test must exclude unsigned values, because
// is_number_integer() is true for both. An integer too large for 64 bits arrives as floating point
// and fails the bounds there.
std::int64_t readInteger(const Json& value, const char* what)
{
    if (value.is_number_integer() && !value.is_number_unsigned())
        return value.get<std::int64_t>();
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        // Without this test 9223372036854775808, one past the signed maximum, would turn into the
        // lowest negative number in the cast below.
        if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            fail(std::string(what) + " is out of range");
        return static_cast<std::int64_t>(number);
    }
    if (value.is_number_float()) {
        const double number = value.get<double>();
        // 2.0 reads as 2; a fraction, a non-finite value or one beyond 64 bits does not.
        // The bounds are exact powers of two, so the comparison itself cannot round. The
        // minimum itself is refused here: an integer just below it ("-9223372036854775809")
        // reaches this point rounded to it, while the minimum written as an integer never
        // does, so both ends refuse the first integer beyond them.
        if (!std::isfinite(number) || std::trunc(number) != number || number <= -9223372036854775808.0
            || number >= 9223372036854775808.0)
            fail(std::string(what) + " is not an integer");
        return static_cast<std::int64_t>(number);
    }
    fail(std::string(what) + " is not a number");
}

bool readBool(const Json& value, const char* what)
{
    if (!value.is_boolean())
        fail(std::string(what) + " is not true or false");
    return value.get<bool>();
}

QString readString(const Json& value, const char* what)
{
    if (!value.is_string())
        fail(std::string(what) + " is not a string");
    return fromUtf8(value.get_ref<const std::string&>());
}

// The text goes through parseUuid() because QUuid's own parser is more lenient and also takes
// forms such as one in braces.
QUuid readUuid(const Json& value, const char* what)
{
    const QString text = readString(value, what);
    const auto uuid = ShelfJson::parseUuid(text);
    if (!uuid)
        fail(std::string(what) + " is not a UUID");
    return *uuid;
}

// The format is a few levels deep (shelf, desks, desk, focus); a file nested far deeper
// is no shelf, and copying such a value would run the stack out.
constexpr int kDeepestNesting = 64;

// Counts open brackets in the raw bytes before anything is parsed, so 64 levels pass and the 65th
// is refused. Brackets inside strings do not count: {"a":"[["} is one level deep. Going byte by
// byte is sound in UTF-8, where no byte of a multi-byte character equals an ASCII bracket, quote
// or backslash. Mismatched brackets are left for the parser to refuse.
bool nestsTooDeep(QByteArrayView bytes)
{
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : bytes) {
        if (inString) {
            // An escape covers just the next byte, so \" leaves the string open, while in \\" the
            // second backslash is used up and the quote closes it.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kDeepestNesting)
                return true;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // Reached only above zero; stray closing brackets would otherwise drive the count
            // negative and make room for deeper nesting.
            --depth;
        }
    }
    return false;
}

const Json& asArray(const Json& value, const char* what)
{
    if (!value.is_array())
        fail(std::string(what) + " is not an array");
    return value;
}

// An unknown mode rejects the file, but the minutes and the completed count may be any 64-bit
// integer here.
FocusSession decodeFocus(const Json& json)
{
    asObject(json, "focus");
    FocusSession focus;
    const auto mode = focusModeFromRaw(readString(required(json, "mode"), "mode"));
    if (!mode)
        fail("unknown focus mode");
    focus.mode = *mode;
    focus.workMinutes = readInteger(required(json, "workMinutes"), "workMinutes");
    focus.restMinutes = readInteger(required(json, "restMinutes"), "restMinutes");
    focus.longMinutes = readInteger(required(json, "longMinutes"), "longMinutes");
    focus.completed = readInteger(required(json, "completed"), "completed");
    if (const Json* end = optional(json, "end"))
        focus.end = Date{readDouble(*end, "end")};
    if (const Json* held = optional(json, "held"))
        focus.held = readDouble(*held, "held");
    return focus;
}

ThermalPattern decodePaste(const Json& json)
{
    asObject(json, "paste");
    ThermalPattern paste;
    const Json& cells = asArray(required(json, "cells"), "cells");
    // Cleared so that the result holds just the file's cells, whatever a new pattern starts with.
    paste.cells.clear();
    paste.cells.reserve(cells.size());
    for (const Json& cell : cells) {
        const std::int64_t value = readInteger(cell, "paste cell");
        // The cast below would wrap instead of failing: 256 would become 0.
        if (value < 0 || value > 255)
            fail("paste cell out of 0...255");
        paste.cells.push_back(static_cast<std::uint8_t>(value));
    }
    return paste;
}

Desk decodeDesk(const Json& json)
{
    asObject(json, "desk");
    Desk desk;
    desk.id = readUuid(required(json, "id"), "id");
    desk.name = readString(required(json, "name"), "name");
    const auto mood = moodFromRaw(readInteger(required(json, "mood"), "mood"));
    if (!mood)
        fail("mood out of 0...2");
    desk.mood = *mood;
    for (const Json& element : asArray(required(json, "components"), "components"))
        desk.components.push_back(readInteger(element, "component"));
    const Json& decor = asObject(required(json, "decor"), "decor");
    for (auto it = decor.begin(); it != decor.end(); ++it)
        desk.decor[fromUtf8(it.key())] = readInteger(it.value(), "decor variant");
    if (const Json* version = optional(json, "placementVersion"))
        desk.placementVersion = readInteger(*version, "placementVersion");
    desk.powered = readBool(required(json, "powered"), "powered");
    if (const Json* paste = optional(json, "paste"))
        desk.paste = decodePaste(*paste);
    if (const Json* choice = optional(json, "displayChoice"))
        desk.displayChoice = readString(*choice, "displayChoice");
    if (const Json* focus = optional(json, "focus"))
        desk.focus = decodeFocus(*focus);
    if (const Json* note = optional(json, "note"))
        desk.note = readString(*note, "note");
    return desk;
}

PrizeBook decodeInventory(const Json& json)
{
    asObject(json, "inventory");
    PrizeBook book;
    // A new PrizeBook already owns the starter models. Without the clear, a file that lacks
    // "cpu.0" would still read as owning it; PrizeBook::normalize() is what puts missing starters
    // back.
    book.owned.clear();
    for (const Json& id : asArray(required(json, "owned"), "owned"))
        book.owned.insert(readString(id, "owned id"));
    book.stars = readInteger(required(json, "stars"), "stars");
    book.fraction = readDouble(required(json, "fraction"), "fraction");
    book.totalTime = readDouble(required(json, "totalTime"), "totalTime");
    if (const Json* latest = optional(json, "latest"))
        book.latest = readString(*latest, "latest");
    return book;
}

// Ids are checked for form only. A currentID that matches no desk, or a stale pin, passes here and
// is settled by Shelf::normalize(). An absent inventory stays unset, and Shelf::prizeBook() then
// supplies the default.
Shelf decodeShelf(const Json& json)
{
    asObject(json, "shelf");
    Shelf shelf;
    for (const Json& desk : asArray(required(json, "desks"), "desks"))
        shelf.desks.push_back(decodeDesk(desk));
    shelf.currentID = readUuid(required(json, "currentID"), "currentID");
    if (const Json* pinned = optional(json, "pinnedID"))
        shelf.pinnedID = readUuid(*pinned, "pinnedID");
    if (const Json* inventory = optional(json, "inventory"))
        shelf.inventory = decodeInventory(*inventory);
    return shelf;
}

} // namespace

QString ShelfJson::uuidText(const QUuid& uuid)
{
    return uuid.toString(QUuid::WithoutBraces).toUpper();
}

std::optional<QUuid> ShelfJson::parseUuid(QStringView text)
{
    if (text.size() != 36)
        return std::nullopt;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // The dashes follow groups of 8, 4, 4 and 4 digits, which puts them at 8, 13, 18 and 23.
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        // QChar::isDigit() also accepts decimal digits of other scripts, hence the limit to ASCII.
        if (dash ? c != u'-' : !(c.isDigit() && c.unicode() < 128) && !(c >= u'a' && c <= u'f') && !(c >= u'A' && c <= u'F'))
            return std::nullopt;
    }
    const QUuid uuid = QUuid::fromString(text);
    // QUuid reports a failed parse as the null UUID, so a null result is accepted only when the
    // text really spells that UUID.
    if (uuid.isNull() && text != QStringLiteral("00000000-0000-0000-0000-000000000000"))
        return std::nullopt;
    return uuid;
}

std::optional<QByteArray> ShelfJson::encode(const Shelf& shelf)
{
    if (!allFinite(shelf))
        return std::nullopt;
    Json json = Json::object();
    Json desks = Json::array();
    for (const Desk& desk : shelf.desks)
        desks.push_back(encodeDesk(desk));
    json["desks"] = std::move(desks);
    json["currentID"] = utf8(uuidText(shelf.currentID));
    if (shelf.pinnedID)
        json["pinnedID"] = utf8(uuidText(*shelf.pinnedID));
    if (shelf.inventory)
        json["inventory"] = encodeInventory(*shelf.inventory);
    const std::string text = json.dump(-1, ' ', false, Json::error_handler_t::replace);
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

ShelfJson::Decoded ShelfJson::decode(QByteArrayView bytes)
{
    // The JSON reader would take a NUL byte for the end of the input and ignore what
    // follows it.
    if (bytes.contains('\0'))
        return {std::nullopt, QStringLiteral("holds a NUL byte")};
    if (nestsTooDeep(bytes))
        return {std::nullopt, QStringLiteral("nested too deeply")};
    const auto* begin = reinterpret_cast<const char*>(bytes.data());
    // With exceptions turned off, malformed input gives a discarded value. That covers invalid
    // UTF-8 and extra text after the first JSON value.
    const Json json = Json::parse(begin, begin + bytes.size(), nullptr, false);
    if (json.is_discarded())
        return {std::nullopt, QStringLiteral("not JSON")};
    try {
        return {decodeShelf(json), {}};
    } catch (const Unreadable& unreadable) {
        return {std::nullopt, QString::fromStdString(unreadable.reason)};
    } catch (const nlohmann::json::exception& error) {
        return {std::nullopt, QString::fromUtf8(error.what())};
    }
}
