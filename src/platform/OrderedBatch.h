#pragma once
// A batch of independent items computed on worker threads and taken in their order on the
// calling thread (a research run's records: each record's block is computed anywhere and
// written by the main thread in record order), and the number of threads a batch may use.
#include <QString>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace platform {

// The most threads a batch uses, whatever is asked: more only cost memory and time to start.
inline constexpr int Max_Batch_Threads = 64;

// The number of threads a batch may use and, when CALVORIN_THREADS asks for what cannot be
// had, the note that says what is used instead (else empty): the number in the variable
// when it holds a whole number of at least 1 (held at Max_Batch_Threads), else the number
// of processors the calling thread may run on (its CPU affinity, which `taskset` sets, not
// the machine's count; held at Max_Batch_Threads too).
struct WorkerThreads {
    int count = 1;
    QString note;
};
WorkerThreads workerThreads();
// workerThreads().count, its note written to standard error (once for each value of the
// variable in a process).
int workerThreadCount();

// The items come from `next`, one by one on the calling thread, until it gives none.
// `compute` makes each item's result with a Worker state that nobody else uses meanwhile,
// `take` receives each item and its result on the calling thread, in the order `next` gave
// them, and ends the batch by returning false. `awaiting` runs on the calling thread when
// the batch starts to wait for an item's result; while the result is not ready, `waiting`
// runs there every `pause`.
//
// run() computes on as many threads as it is given Worker states (standard threads of its
// own, each with its state, taking the items from one queue in order). With one, every step runs on the calling thread
// in turn (next, awaiting, compute, take, item after item) and nothing runs anywhere else. With n, at most 2n items are
// given out and not yet computed, so that a thread that ends an item finds the next waiting; the results computed
// wait for their turn to be taken, at most Held_Per_Thread n items given out and not yet taken in all (an item slower
// than the others then does not keep the threads idle). `waiting` keeps the calling thread's work going (a message
// loop, a progress bar).
// When the batch ends (every item taken, `take` false, or an exception from any step, which run() passes on) the items
// computing see `stop` set and are awaited, those not started are dropped: nothing of the batch runs after run()
// returns.
template <class Item, class Result, class Worker> class OrderedBatch {
public:
    std::function<std::optional<Item>()> next;
    std::function<Result(const Item&, Worker&, const std::atomic<bool>& stop)> compute;
    std::function<void(const Item&)> awaiting;
    std::function<void(const Item&)> waiting;
    std::function<bool(Item&, Result&)> take;
    std::chrono::milliseconds pause { 10 };
    // Items given out and not yet taken, computed or not, per thread at most.
    static constexpr std::size_t Held_Per_Thread = 8;

    // One thread per worker state; `workers` must hold at least one.
    void run(std::vector<Worker>& workers)
    {
        if (workers.size() <= 1)
            runHere(workers.front());
        else
            runPooled(workers);
    }

private:
    void runHere(Worker& worker)
    {
        const std::atomic<bool> stop { false };
        while (std::optional<Item> item = next()) {
            if (awaiting)
                awaiting(*item);
            Result result = compute(*item, worker, stop);
            if (!take(*item, result))
                return;
        }
    }

    void runPooled(std::vector<Worker>& workers)
    {
        // An item given out: waiting for a thread, computing, or computed.
        struct Slot {
            Item item;
            std::promise<Result> result;
        };
        struct Out {
            std::shared_ptr<Slot> slot;
            std::future<Result> result;
        };
        std::deque<Out> out; // given out, not yet taken, in order
        std::mutex lock;
        std::condition_variable wake;
        std::deque<std::shared_ptr<Slot>> queue; // given out, not yet started (under lock)
        std::size_t computed = 0; // items computed so far (under lock)
        std::condition_variable ended; // an item computed
        bool closed = false; // no more items start (under lock)
        std::atomic<bool> stop { false };
        std::vector<std::thread> threads;
        // Whatever ends the batch, the items computing stop, those not started are dropped,
        // and every thread has ended before the states it uses and `out` go.
        struct Join {
            std::mutex& lock;
            std::condition_variable& wake;
            bool& closed;
            std::atomic<bool>& stop;
            std::vector<std::thread>& threads;
            ~Join()
            {
                {
                    const std::lock_guard<std::mutex> held(lock);
                    closed = true;
                }
                stop = true;
                wake.notify_all();
                for (std::thread& t : threads)
                    t.join();
            }
        } join { lock, wake, closed, stop, threads };

        // One thread per state: each computes the items it takes, one at a time, in its own
        // state.
        for (Worker& worker : workers)
            threads.emplace_back([this, &worker, &lock, &wake, &queue, &closed, &stop, &computed, &ended] {
                for (;;) {
                    std::shared_ptr<Slot> slot;
                    {
                        std::unique_lock<std::mutex> held(lock);
                        wake.wait(held, [&] { return closed || !queue.empty(); });
                        if (closed)
                            return;
                        slot = std::move(queue.front());
                        queue.pop_front();
                    }
                    try {
                        slot->result.set_value(compute(slot->item, worker, stop));
                    } catch (...) {
                        slot->result.set_exception(std::current_exception());
                    }
                    {
                        const std::lock_guard<std::mutex> held(lock);
                        ++computed;
                    }
                    ended.notify_one();
                }
            });

        const std::size_t mostPending = 2 * workers.size(), mostHeld = Held_Per_Thread * workers.size();
        bool more = true;
        std::size_t given = 0; // items given out so far (this thread's)
        const auto giveOut = [&] {
            while (more && out.size() < mostHeld) {
                {
                    const std::lock_guard<std::mutex> held(lock);
                    if (given - computed >= mostPending) // given out, not yet computed
                        return;
                }
                std::optional<Item> item = next();
                if (!item) {
                    more = false;
                    return;
                }
                auto slot = std::make_shared<Slot>(Slot { std::move(*item), {} });
                out.push_back({ slot, slot->result.get_future() });
                ++given;
                {
                    const std::lock_guard<std::mutex> held(lock);
                    queue.push_back(std::move(slot));
                }
                wake.notify_one();
            }
        };
        giveOut();
        std::size_t seen = 0; // `computed` when the calling thread last gave out
        while (!out.empty()) {
            Out& front = out.front();
            if (awaiting)
                awaiting(front.slot->item);
            // Until the front item is computed: more items given out as others are computed,
            // and `waiting` every pause.
            auto lastWaiting = std::chrono::steady_clock::now();
            while (front.result.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
                {
                    std::unique_lock<std::mutex> held(lock);
                    ended.wait_for(held, pause, [&] { return computed != seen; });
                    seen = computed;
                }
                giveOut();
                if (waiting && std::chrono::steady_clock::now() - lastWaiting >= pause) {
                    waiting(front.slot->item);
                    lastWaiting = std::chrono::steady_clock::now();
                }
            }
            Result result = front.result.get();
            const bool goOn = take(front.slot->item, result);
            out.pop_front();
            if (!goOn)
                return;
            giveOut();
        }
    }
};

} // namespace platform
