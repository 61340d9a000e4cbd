// Trigger elements: the reader over the input's root element.
#include <exception>
#include <memory>

#include "fuzz/fuzz_entries.h"
#include "fuzz/fuzz_support.h"
#include "triggers/trigger.h"
#include "util/diagnostics.h"
#include "util/xml_document.h"

namespace iPelmar::Fuzz {

int TriggerElement(const std::uint8_t* data, std::size_t size) {
    // A static initialiser runs once per process, so the sink that drops diagnostics text is
    // installed on the first input and left in place.
    static const bool quiet = [] {
        Diagnostics::SetSink([](std::string_view) {});
        return true;
    }();
    (void)quiet;
    try {
        XmlDocument doc = XmlDocument::Parse(AsText(data, size), "trigger.xml");
        auto trigger = std::make_shared<Triggers::Trigger>();
        // If the reader throws, the lookups after it are skipped and the input still counts as
        // handled.
        trigger->Load(doc.Root());
        (void)trigger->FindAction("absent");
        (void)trigger->FindCondition("absent");
    } catch (const std::exception&) {
    }
    return 0;
}

}  // namespace iPelmar::Fuzz
