#include "cli/JsonTrainPipeline.h"

#include "cli/JsonTrainStream.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace zq::cli {

namespace {

// A parsed train, or a fault of the document that stands between two trains.
struct Piece {
    qint64 index = -1; // -1 for a fault
    JsonTree tree;
    QString fault;
};

// Pieces handed over together: one hand-over per train would cost the two threads more in
// waking each other than the train costs to read.
struct Batch {
    static constexpr std::size_t kSize = 16;

    std::vector<Piece> pieces; // the first `used` are in use; the rest keep their memory
    std::size_t used = 0;

    Piece& next() {
        if (used == pieces.size())
            pieces.emplace_back();
        return pieces[used++];
    }
    bool full() const { return used >= kSize; }
};

// The batches on their way from the parser to the receiver, at most kDepth at a time. Taken
// batches go back to the parser, so that the memory of their trees is reused rather than made
// again.
class BatchQueue {
  public:
    static constexpr std::size_t kDepth = 4;

    // The parser's side. False once the receiver has given up.
    bool push(Batch&& batch) {
        std::unique_lock lock(mutex_);
        room_.wait(lock, [this] { return waiting_.size() < kDepth || abandoned_; });
        if (abandoned_)
            return false;
        waiting_.push_back(std::move(batch));
        ready_.notify_one();
        return true;
    }
    // An empty batch, with memory from one already taken when there is one.
    Batch spare() {
        const std::lock_guard lock(mutex_);
        if (spare_.empty())
            return {};
        Batch batch = std::move(spare_.back());
        spare_.pop_back();
        return batch;
    }
    void close() {
        const std::lock_guard lock(mutex_);
        closed_ = true;
        ready_.notify_one();
    }

    // The receiver's side. False once the parser has closed the queue and all is taken.
    bool pop(Batch& batch) {
        std::unique_lock lock(mutex_);
        ready_.wait(lock, [this] { return !waiting_.empty() || closed_; });
        if (waiting_.empty())
            return false;
        batch = std::move(waiting_.front());
        waiting_.pop_front();
        room_.notify_one();
        return true;
    }
    void giveBack(Batch&& batch) {
        batch.used = 0;
        const std::lock_guard lock(mutex_);
        if (spare_.size() < kDepth)
            spare_.push_back(std::move(batch));
    }
    void abandon() {
        const std::lock_guard lock(mutex_);
        abandoned_ = true;
        room_.notify_one();
    }

  private:
    std::mutex mutex_;
    std::condition_variable room_;  // the parser waits for it
    std::condition_variable ready_; // the receiver waits for it
    std::deque<Batch> waiting_;
    std::vector<Batch> spare_;
    bool closed_ = false;
    bool abandoned_ = false;
};

// The parser's thread: what it read, and how it ended.
class Parser {
  public:
    bool read = false;
    FaultList errors; // the fault that ended the reading, if any
    std::exception_ptr failure;

    Parser(std::FILE* in, qint64 size, BatchQueue& queue) : in_(in), size_(size), queue_(queue) {}

    void run() {
        try {
            read = readJsonTrains(
                in_, size_, [this](qint64 index, JsonTree& train) { return add(index, train); },
                [this](const QString& fault) {
                    if (!add(-1, spareTree_, fault))
                        throw Abandoned();
                },
                errors);
        } catch (const Abandoned&) {
            read = false;
        } catch (...) {
            failure = std::current_exception();
        }
        if (batch_.used > 0)
            queue_.push(std::move(batch_));
        queue_.close();
    }

  private:
    struct Abandoned {}; // the receiver gave up while a fault of the document was on its way

    bool add(qint64 index, JsonTree& train, const QString& fault = {}) {
        Piece& piece = batch_.next();
        piece.index = index;
        std::swap(piece.tree, train); // the parser goes on in the memory of a taken tree
        piece.fault = fault;
        if (!batch_.full())
            return true;
        const bool taken = queue_.push(std::move(batch_));
        batch_ = queue_.spare();
        return taken;
    }

    std::FILE* in_;
    qint64 size_;
    BatchQueue& queue_;
    Batch batch_;
    JsonTree spareTree_; // for a fault, which has none
};

} // namespace

bool readJsonTrainsAside(std::FILE* in, qint64 size,
                         const std::function<void(qint64, const JsonTree&)>& each,
                         FaultList& errors) {
    BatchQueue queue;
    Parser parser(in, size, queue);
    std::thread thread;
    try {
        thread = std::thread([&parser] { parser.run(); });
    } catch (const std::system_error&) {
        // No thread to be had (a limit on processes): all is read on this one.
        return readJsonTrains(
            in, size,
            [&each](qint64 index, JsonTree& train) {
                each(index, train);
                return true;
            },
            [&errors](const QString& fault) { errors.add(fault); }, errors);
    }
    try {
        Batch batch;
        while (queue.pop(batch)) {
            for (std::size_t i = 0; i < batch.used; ++i) {
                const Piece& piece = batch.pieces[i];
                if (piece.index < 0)
                    errors.add(piece.fault);
                else
                    each(piece.index, piece.tree);
            }
            queue.giveBack(std::move(batch));
        }
    } catch (...) {
        queue.abandon();
        thread.join();
        throw;
    }
    thread.join();
    if (parser.failure)
        std::rethrow_exception(parser.failure);
    if (!parser.errors.empty())
        errors.stop(parser.errors.stopLine());
    return parser.read;
}

} // namespace zq::cli
