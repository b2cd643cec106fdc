/*
 * Flattens a train record into a list of leaves, one per number or text field, in the order
 * visitTrainFields visits them. LeafCollector is the visitor: each of its methods appends leaves
 * to the one shared vector as the fields come. Car-image patterns are handed to visitPatternFields
 * through a nested collector that writes into the same vector, so their leaves stay in block
 * order. With LeafNames::None every name is left empty.
 */
#include "cli/TrainLeaves.h"

#include "cli/TrainFields.h"

namespace zq::cli {

namespace {

class LeafCollector {
  public:
    // `prefix` goes only before names made by plain(); a nested collector for one pattern gets
    // "name[3]." so its fields read "name[3].body".
    LeafCollector(std::vector<Leaf>& out, LeafNames names, std::string prefix = {})
        : out_(out), names_(names), prefix_(std::move(prefix)) {}

    void number(const char* name, std::int32_t value) { add(plain(name), value); }
    // The 8-bit value widens with its sign, so a byte 0xFF becomes the number -1.
    void small(const char* name, std::int8_t value) { add(plain(name), value); }
    void text(const char* name, std::span<const char> field) {
        out_.push_back({plain(name), true, 0, field});
    }
    // One leaf per car, named "name[0]" to "name[6]".
    void perCar(const char* name, const PerCar& values) {
        for (std::size_t p = 0; p < values.size(); ++p)
            add(none() ? std::string() : indexed(name, p), values[p]);
    }
    // Row by row, then car by car: row 1, car 3 is named "name[1][3]".
    void table(const char* name, const FormationTable& rows) {
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (std::size_t p = 0; p < rows[r].size(); ++p)
                add(none() ? std::string() : indexed(indexed(name, r), p), rows[r][p]);
    }
    void patterns(const char* name, const std::array<CarImagePattern, kPatterns>& entries) {
        for (std::size_t e = 0; e < entries.size(); ++e) {
            LeafCollector inner(out_, names_, none() ? std::string() : indexed(name, e) + ".");
            visitPatternFields(entries[e], inner);
        }
    }

  private:
    bool none() const { return names_ == LeafNames::None; }
    // Empty when names are off, so the string is never built on the fast path.
    std::string plain(const char* name) const { return none() ? std::string() : prefix_ + name; }
    static std::string indexed(const std::string& name, std::size_t i) {
        return name + "[" + std::to_string(i) + "]";
    }
    void add(std::string name, std::int32_t value) {
        out_.push_back({std::move(name), false, value, {}});
    }

    std::vector<Leaf>& out_;
    LeafNames names_;
    std::string prefix_;
};

} // namespace

std::vector<Leaf> leavesOf(const TrainRecord& record, LeafNames names) {
    std::vector<Leaf> leaves;
    // Room for a whole train up front, so the pushes of one record rarely reallocate.
    leaves.reserve(300);
    LeafCollector collector(leaves, names);
    visitTrainFields(record, collector);
    return leaves;
}

} // namespace zq::cli
