#pragma once

#include "cli/ExactInteger.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zq::cli {

// One JSON value and everything in it, flat: each container is followed by its members in
// order, and knows where its last one ends. Made again for each train of a large document, it
// reuses its memory.
class JsonTree {
  public:
    enum class Type : std::uint8_t { Null, Bool, Number, String, Array, Object };
    using Index = std::uint32_t;

    struct Node {
        Type type = Type::Null;
        bool boolean = false;
        bool whole = false;           // a number whose value is exactly a 64-bit whole number
        std::int64_t integer = 0;     // that number
        Index key = 0, keySize = 0;   // the member's key in the texts, when in an object
        Index text = 0, textSize = 0; // a string's text
        Index end = 0;                // one past the last node inside, for a container
        Index size = 0;               // members of a container
    };

    void clear() {
        nodes_.clear();
        texts_.clear();
        open_.clear();
        hasKey_ = false;
    }
    bool empty() const { return nodes_.empty(); }
    bool complete() const { return !nodes_.empty() && open_.empty(); }

    // Building, in document order.
    void setKey(std::string_view key) {
        keyAt_ = Index(texts_.size());
        keySize_ = Index(key.size());
        texts_ += key;
        hasKey_ = true;
    }
    Index add(Type type) {
        Node node;
        node.type = type;
        if (hasKey_) {
            node.key = keyAt_;
            node.keySize = keySize_;
            hasKey_ = false;
        }
        if (!open_.empty())
            ++nodes_[open_.back()].size;
        nodes_.push_back(node);
        const Index at = Index(nodes_.size() - 1);
        nodes_[at].end = at + 1;
        if (type == Type::Array || type == Type::Object)
            open_.push_back(at);
        return at;
    }
    // A number by its text, taken only when exact (see exactInteger).
    void addNumber(std::string_view text) {
        Node& node = nodes_[add(Type::Number)];
        node.whole = exactInteger(text, node.integer);
    }
    void addBool(bool value) { nodes_[add(Type::Bool)].boolean = value; }
    void addString(std::string_view text) {
        const Index at = add(Type::String);
        nodes_[at].text = Index(texts_.size());
        nodes_[at].textSize = Index(text.size());
        texts_ += text;
    }
    void close() {
        nodes_[open_.back()].end = Index(nodes_.size());
        open_.pop_back();
    }

    // Reading.
    const Node& operator[](Index i) const { return nodes_[i]; }
    std::string_view key(Index i) const {
        return std::string_view(texts_).substr(nodes_[i].key, nodes_[i].keySize);
    }
    std::string_view text(Index i) const {
        return std::string_view(texts_).substr(nodes_[i].text, nodes_[i].textSize);
    }
    // The members of container `i`: first(i), then next(m) until end(i).
    static Index first(Index i) { return i + 1; }
    Index next(Index member) const { return nodes_[member].end; }
    Index end(Index i) const { return nodes_[i].end; }

  private:
    std::vector<Node> nodes_;
    std::string texts_;
    std::vector<Index> open_;
    Index keyAt_ = 0, keySize_ = 0; // the key for the next value, in the texts
    bool hasKey_ = false;
};

} // namespace zq::cli
