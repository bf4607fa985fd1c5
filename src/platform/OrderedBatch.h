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
#include <exception>
#include <functional>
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
// own, each with its state, taking the items from one queue in order). With one, every step
// runs on the calling thread in turn (next, awaiting, compute, take, item after item) and
// nothing runs anywhere else. With n, the calling thread hands items out and takes results
// in batches, so that it wakes for many items at once rather than for each: at most
// Pending_Per_Thread n items are given out and not yet computed (n computing and the others
// waiting in the queue), at most Held_Per_Thread n given out and not yet taken (an item
// slower than the others then does not keep the threads idle). The threads wake the calling
// thread only when n results wait in order at the front, when the queue is down to 2n items
// and it can give out more, or when nothing is left computing; it then takes every result
// ready in order and fills the queue again. `waiting` keeps the calling thread's work going
// (a message loop, a progress bar) while it waits, every `pause`. A result taken goes back to
// the thread that computed it once the next is taken (the last as the batch ends), and is
// destroyed there (what `take` kept of it, shared, it has let go of by then): its memory
// returns where it came from.
// When the batch ends (every item taken, `take` false, or an exception from any step, which
// run() passes on) the items computing see `stop` set and are awaited, those not started are
// dropped: nothing of the batch runs after run() returns.
template <class Item, class Result, class Worker> class OrderedBatch {
public:
    std::function<std::optional<Item>()> next;
    std::function<Result(const Item&, Worker&, const std::atomic<bool>& stop)> compute;
    std::function<void(const Item&)> awaiting;
    std::function<void(const Item&)> waiting;
    std::function<bool(Item&, Result&)> take;
    std::chrono::milliseconds pause { 10 };
    // Items given out and not yet computed, per thread at most.
    static constexpr std::size_t Pending_Per_Thread = 6;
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
        // An item given out: waiting in the queue, computing, or computed (its result or
        // the exception its computation threw, written by the thread that computed it before
        // `done` is set).
        struct Slot {
            explicit Slot(Item&& i)
                : item(std::move(i))
            { }
            Item item;
            std::optional<Result> result;
            std::exception_ptr error;
            std::size_t thread = 0; // the thread that computes it
            bool done = false; // (under lock)
        };
        const std::size_t threads = workers.size();
        const std::size_t mostPending = Pending_Per_Thread * threads, mostHeld = Held_Per_Thread * threads;
        // What the calling thread is woken for: this many results ready in order, or the
        // queue down to this many items (two for each thread: it fills the queue again
        // before any thread finds it empty).
        const std::size_t handover = threads, lowQueue = 2 * threads;

        std::mutex lock;
        // (Everything below but `threads` and `stop` under lock; `out`'s slots stay where
        // they are until taken.)
        std::deque<std::unique_ptr<Slot>> out; // given out, not yet taken, in order
        std::deque<Slot*> queue; // given out, not yet started
        // Results taken, for each thread to destroy those it computed: their memory goes back
        // where it came from, not through the calling thread.
        std::vector<std::vector<Result>> spent(threads);
        std::size_t computing = 0; // started, not yet done
        std::size_t idle = 0; // threads waiting for an item
        bool more = true; // `next` may give more
        bool callerAsleep = false; // the calling thread waits to be woken
        bool closed = false; // no more items start
        std::condition_variable itemsWaiting, callerWanted;
        std::atomic<bool> stop { false };
        std::vector<std::thread> started;
        // The results ready in order at the front, up to `handover`.
        const auto readyAtFront = [&] {
            std::size_t ready = 0;
            for (auto it = out.begin(); it != out.end() && ready < handover && (*it)->done; ++it)
                ++ready;
            return ready;
        };
        // Whether the calling thread has work: results to take in a batch, the queue to
        // fill before the threads run out, or nothing left computing. (Under lock.)
        const auto callerHasWork = [&] {
            const std::size_t ready = readyAtFront();
            if (ready >= handover)
                return true;
            const bool canGive = out.size() < mostHeld && queue.size() + computing < mostPending;
            if (more && queue.size() <= lowQueue && (canGive || ready > 0))
                return true;
            return ready > 0 && computing == 0 && queue.empty();
        };

        // Whatever ends the batch, the items computing stop, those not started are dropped,
        // and every thread has ended before the states it uses and `out` go.
        struct Join {
            std::mutex& lock;
            std::condition_variable& itemsWaiting;
            bool& closed;
            std::atomic<bool>& stop;
            std::vector<std::thread>& started;
            ~Join()
            {
                {
                    const std::lock_guard<std::mutex> held(lock);
                    closed = true;
                }
                stop = true;
                itemsWaiting.notify_all();
                for (std::thread& t : started)
                    t.join();
            }
        } join { lock, itemsWaiting, closed, stop, started };

        // One thread per state: each computes the items it takes, one at a time, in its own
        // state, and wakes the calling thread only when that has work.
        for (std::size_t t = 0; t < threads; ++t)
            started.emplace_back([this, t, &worker = workers[t], &lock, &itemsWaiting, &callerWanted, &queue, &spent,
                                     &computing, &idle, &closed, &callerAsleep, &stop, &callerHasWork] {
                std::vector<Result> trash;
                for (;;) {
                    Slot* slot;
                    {
                        std::unique_lock<std::mutex> held(lock);
                        while (!closed && queue.empty()) {
                            ++idle;
                            itemsWaiting.wait(held);
                            --idle;
                        }
                        // (What it is left to destroy goes with the thread as it ends.)
                        trash.swap(spent[t]);
                        if (closed)
                            return;
                        slot = queue.front();
                        queue.pop_front();
                        slot->thread = t;
                        ++computing;
                    }
                    trash.clear();
                    try {
                        slot->result.emplace(compute(slot->item, worker, stop));
                    } catch (...) {
                        slot->error = std::current_exception();
                    }
                    bool wake = false;
                    {
                        const std::lock_guard<std::mutex> held(lock);
                        slot->done = true;
                        --computing;
                        if (callerAsleep && callerHasWork()) {
                            callerAsleep = false;
                            wake = true;
                        }
                    }
                    if (wake)
                        callerWanted.notify_one();
                }
            });

        // Gives out items while the queue and the results held have room, all at once.
        std::vector<std::unique_ptr<Slot>> given;
        const auto giveOut = [&] {
            std::size_t room;
            {
                const std::lock_guard<std::mutex> held(lock);
                if (!more)
                    return;
                room = std::min(mostHeld - std::min(mostHeld, out.size()),
                    mostPending - std::min(mostPending, queue.size() + computing));
            }
            given.clear();
            bool ended = false;
            while (given.size() < room) {
                std::optional<Item> item = next();
                if (!item) {
                    ended = true;
                    break;
                }
                given.push_back(std::make_unique<Slot>(std::move(*item)));
            }
            std::size_t wakeThreads;
            {
                const std::lock_guard<std::mutex> held(lock);
                for (std::unique_ptr<Slot>& slot : given) {
                    queue.push_back(slot.get());
                    out.push_back(std::move(slot));
                }
                more = more && !ended;
                wakeThreads = std::min(idle, given.size());
            }
            if (wakeThreads == threads)
                itemsWaiting.notify_all();
            else
                for (std::size_t k = 0; k < wakeThreads; ++k)
                    itemsWaiting.notify_one();
        };

        std::optional<Result> previous; // the result taken last
        std::size_t previousThread = 0;
        giveOut();
        for (;;) {
            Slot* front;
            {
                const std::lock_guard<std::mutex> held(lock);
                if (out.empty()) {
                    // The last result goes back too; the threads destroy what they hold as
                    // they end.
                    if (previous)
                        spent[previousThread].push_back(std::move(*previous));
                    return;
                }
                front = out.front().get();
            }
            if (awaiting)
                awaiting(front->item);
            // Until the front item is computed: asleep until the threads say there is work
            // (items to give out, or results to take in a batch), and `waiting` every pause.
            auto lastWaiting = std::chrono::steady_clock::now();
            for (;;) {
                bool ready, refill;
                {
                    std::unique_lock<std::mutex> held(lock);
                    ready = front->done;
                    if (!ready && !callerHasWork()) {
                        callerAsleep = true;
                        callerWanted.wait_until(held, lastWaiting + pause, [&] { return !callerAsleep; });
                        callerAsleep = false;
                        ready = front->done;
                    }
                    refill = !ready && more && queue.size() <= lowQueue;
                }
                if (ready)
                    break;
                if (refill)
                    giveOut();
                if (waiting && std::chrono::steady_clock::now() - lastWaiting >= pause) {
                    waiting(front->item);
                    lastWaiting = std::chrono::steady_clock::now();
                }
            }
            std::unique_ptr<Slot> taken;
            {
                const std::lock_guard<std::mutex> held(lock);
                taken = std::move(out.front());
                out.pop_front();
            }
            if (taken->error)
                std::rethrow_exception(taken->error);
            if (!take(taken->item, *taken->result))
                return;
            // The result taken before this one goes back to its thread, to be destroyed there:
            // what `take` kept of it (a list it shows, shared) it has let go of by now. The
            // results ready in order are taken one after the other; the queue is filled again
            // once they are, or sooner where it runs low meanwhile.
            bool fill;
            {
                const std::lock_guard<std::mutex> held(lock);
                if (previous)
                    spent[previousThread].push_back(std::move(*previous));
                fill = more && (out.empty() || !out.front()->done || queue.size() <= lowQueue);
            }
            previous = std::move(taken->result);
            previousThread = taken->thread;
            if (fill)
                giveOut();
        }
    }
};

} // namespace platform
