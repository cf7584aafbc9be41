#include "engine/text/BoundTexts.h"

#include <memory>
#include <unordered_map>

#include "engine/ui/Text.h"

namespace engine {
namespace {

struct Binding {
    Text* text = nullptr;
    std::shared_ptr<const bool> alive;  // the text's life flag: false once it is freed
    std::string key;
    TextArgs args;
    long long count = 0;
    bool counted = false;
    std::string shown;  // what the binding last wrote; anything else means the text was set otherwise
};

struct Registry {
    std::unordered_map<const Text*, Binding> bindings;
    size_t pruneAt = 64;
};

Registry& Bindings() {
    static Registry registry;
    return registry;
}

bool Alive(const Binding& binding) {
    return binding.alive != nullptr && *binding.alive;
}

// Forgets the bindings of freed texts once the table has doubled since the last sweep, so that it stays
// the size of what is alive without a sweep on every bind.
void Prune(Registry& registry) {
    if (registry.bindings.size() < registry.pruneAt) return;
    std::erase_if(registry.bindings, [](const auto& entry) { return !Alive(entry.second); });
    registry.pruneAt = std::max<size_t>(64, registry.bindings.size() * 2);
}

std::string Resolve(const Binding& binding) {
    if (binding.counted) return TrCount(binding.key, binding.count, binding.args);
    return Tr(binding.key, binding.args);
}

void Bind(Text& text, Binding binding) {
    Registry& registry = Bindings();
    Prune(registry);
    binding.text = &text;
    binding.alive = text.LifeFlag();
    binding.shown = Resolve(binding);
    text.SetText(binding.shown);
    registry.bindings[&text] = std::move(binding);
}

}  // namespace

void SetTextKey(Text& text, std::string key, TextArgs args) {
    Binding binding;
    binding.key = std::move(key);
    binding.args = std::move(args);
    Bind(text, std::move(binding));
}

void SetTextCount(Text& text, std::string key, long long count, TextArgs more) {
    Binding binding;
    binding.key = std::move(key);
    binding.args = std::move(more);
    binding.count = count;
    binding.counted = true;
    Bind(text, std::move(binding));
}

const std::string* TextKeyOf(const Text& text) {
    const auto& bindings = Bindings().bindings;
    const auto found = bindings.find(&text);
    if (found == bindings.end() || !Alive(found->second) || found->second.shown != text.GetText())
        return nullptr;
    return &found->second.key;
}

void RefreshBoundTexts() {
    Registry& registry = Bindings();
    for (auto it = registry.bindings.begin(); it != registry.bindings.end();) {
        Binding& binding = it->second;
        Text* text = binding.text;
        if (!Alive(binding) || binding.shown != text->GetText()) {
            it = registry.bindings.erase(it);
            continue;
        }
        binding.shown = Resolve(binding);
        text->SetText(binding.shown);
        ++it;
    }
}

size_t BoundTextCount() {
    size_t count = 0;
    for (const auto& [text, binding] : Bindings().bindings)
        if (Alive(binding) && binding.shown == text->GetText()) ++count;
    return count;
}

}  // namespace engine
