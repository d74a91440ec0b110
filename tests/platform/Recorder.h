#pragma once

#include "platform/Component.h"
#include "platform/Element.h"

#include <string>
#include <vector>

// A component that writes each lifecycle hook it receives into a shared journal.
class Recorder : public plat::Component {
public:
    explicit Recorder(std::vector<std::string>& journal)
        : m_journal(journal)
    { }

private:
    void note(const char* hook) { m_journal.push_back(element().name() + "." + hook); }
    void on_create() override { note("create"); }
    void on_visible() override { note("visible"); }
    void on_first_frame() override { note("first"); }
    void on_frame() override { note("frame"); }

    std::vector<std::string>& m_journal;
};
