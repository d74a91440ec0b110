#pragma once

// What the build writes for the app and the content it is built from, read as
// the host serves it: the tests that hold the shipped files to the app.

#include "msg/Messages.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

// The whole file; empty when it cannot be read.
inline std::string FileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The language resource of that tag, as the build writes it.
inline std::string LanguageText(const std::string& tag)
{
    return FileText(std::string(KC_RES_DIR) + "/i18n/" + tag + ".json");
}

// That language in use, loaded as the host loads it.
inline void UseLanguage(const std::string& tag)
{
    std::string why;
    ASSERT_TRUE(msg::LoadLanguage(LanguageText(tag), &why)) << tag << ": " << why;
}
