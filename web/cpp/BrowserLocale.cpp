#include "BrowserLocale.h"

#include "JsHost.h"
#include "SharedConstants.h"

#include <cstdlib>
#include <string>

namespace web {

namespace {

// A malloc'd string from the page, taken over; "" when the page gave none.
std::string Take(char* text)
{
    if (!text)
        return {};
    std::string out(text);
    std::free(text);
    return out;
}

} // namespace

void BrowserLocale::Start(plat::Resources& resources)
{
    auto text = resources.load_text(shared::kLanguageResource);
    if (!text)
        return;
    std::string error;
    if (!msg::LoadLanguage(*text, &error)) {
        kch_debug(("Language: " + error + "; English in use").c_str());
        return;
    }
    if (msg::Language() != "en")
        msg::UseForms(Forms());
}

msg::Forms BrowserLocale::Forms()
{
    msg::Forms forms;
    forms.number = [](double v) { return Take(kch_locale_number(v)); };
    forms.plural = [](double v) {
        std::string category = Take(kch_locale_plural(v));
        return category.empty() ? std::string(v == 1 ? "one" : "other") : category;
    };
    forms.list = [](const std::vector<std::string>& items) {
        // The items cross as one text, each ended by a unit separator.
        std::string joined;
        for (const std::string& item : items)
            joined += item + '\x1f';
        return Take(kch_locale_list(joined.c_str()));
    };
    return forms;
}

} // namespace web
