// libFuzzer target for the app's JSON reader and writer: any bytes read as a
// value or as nothing, never a crash or a throw, exactly as the general JSON
// library the app's records were written with reads them (but for nesting
// past the reader's limit); what is read is written as that library wrote
// it, and any bytes written as a string read back. Built by scripts/fuzz.sh.
#include "platform/Json.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

using Library = nlohmann::json;

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "the reader and the general reader differ: %s\n", what);
    std::abort();
}

int Depth(const Library& j)
{
    int deepest = 0;
    if (j.is_structured())
        for (const auto& item : j)
            deepest = std::max(deepest, Depth(item));
    return j.is_structured() ? deepest + 1 : 0;
}

bool HasFraction(const Library& j)
{
    if (j.is_number_float())
        return true;
    if (j.is_structured())
        for (const auto& item : j)
            if (HasFraction(item))
                return true;
    return false;
}

// The same value: types (a whole number apart from one with a fraction),
// numbers, texts, items and members.
bool Same(const plat::Json& a, const Library& b)
{
    switch (a.type()) {
    case plat::Json::Type::Null:
        return b.is_null();
    case plat::Json::Type::Boolean:
        return b.is_boolean() && a.as_bool() == b.get<bool>();
    case plat::Json::Type::Number:
        if (a.is_integer() != b.is_number_integer())
            return false;
        if (b.is_number_unsigned())
            return a.as_integer()
                == static_cast<long long>(
                    std::min<unsigned long long>(b.get<unsigned long long>(), LLONG_MAX));
        if (b.is_number_integer())
            return a.as_integer() == b.get<long long>();
        return a.as_number() == b.get<double>()
            || (a.as_number() != a.as_number() && b.get<double>() != b.get<double>());
    case plat::Json::Type::String:
        return b.is_string() && a.as_string() == b.get<std::string>();
    case plat::Json::Type::Array:
        if (!b.is_array() || a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!Same(a[i], b[i]))
                return false;
        return true;
    case plat::Json::Type::Object: {
        if (!b.is_object() || a.size() != b.size())
            return false;
        std::size_t i = 0;
        for (auto it = b.begin(); it != b.end(); ++it, ++i)
            if (a.keys()[i] != it.key() || !Same(a.items()[i], it.value()))
                return false;
        return true;
    }
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto mine = plat::Json::Parse(text);
    // The library ends its input at a NUL byte; the reader reads on.
    bool nul = text.find('\0') != std::string_view::npos;
    Library theirs = Library::parse(text.begin(), text.end(), nullptr, false);
    if (mine) {
        if (theirs.is_discarded() && !nul)
            Fail("only the reader read it");
        if (!theirs.is_discarded()) {
            if (!Same(*mine, theirs))
                Fail("another value");
            std::string written = mine->Dump();
            auto again = plat::Json::Parse(written);
            if (!again || again->Dump() != written)
                Fail("what the reader wrote does not read back as itself");
            if (!HasFraction(theirs)
                && written != theirs.dump(-1, ' ', false, Library::error_handler_t::replace))
                Fail("written otherwise");
        }
    } else if (!theirs.is_discarded() && !nul && Depth(theirs) <= plat::Json::kMaxDepth) {
        Fail("only the library read it");
    }

    // Any bytes as a string: valid JSON, read back as the bytes with each
    // broken run replaced, as the library writes it.
    std::string as_string = plat::Json(std::string(text)).Dump();
    if (as_string != Library(std::string(text)).dump(-1, ' ', false, Library::error_handler_t::replace))
        Fail("a string written otherwise");
    auto read = plat::Json::Parse(as_string);
    if (!read || !read->is_string())
        Fail("a written string does not read back");
    return 0;
}
