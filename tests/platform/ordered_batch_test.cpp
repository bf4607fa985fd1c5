// The ordered batch: items taken in order whatever the number of threads, at most six times
// as many given out and not yet computed as threads (and eight times as many not yet taken),
// one item at a time on a worker state, the batch ended by `take` or
// by an exception with nothing left running, `waiting` while a result is awaited, the
// calling thread woken by the threads whenever it has work, whatever its pause; and the
// number of threads from CALVORIN_THREADS or the CPU affinity.
#include "platform/OrderedBatch.h"

#include <QByteArray>
#include <QThread>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>
#include <thread>
#include <utility>

#ifdef Q_OS_LINUX
#include <sched.h>
#endif

namespace {

using Clock = std::chrono::steady_clock;

// Work of a length that varies from item to item, and its value.
std::uint64_t work(int item)
{
    std::uint64_t h = 1469598103934665603ull + std::uint64_t(item);
    for (int k = 0; k < 2000 + (item * 7919) % 20000; ++k)
        h = (h ^ std::uint64_t(k)) * 1099511628211ull;
    return h;
}

struct Worker {
    std::atomic<int> inUse { 0 };
    int items = 0;
    bool overlapped = false;
};

struct Result {
    int item = -1;
    std::uint64_t value = 0;
    bool onCallingThread = false;
};

using Batch = platform::OrderedBatch<int, Result, Worker>;

// A batch over `count` items whose compute is `work`, counting what it sees.
struct Counted {
    Batch batch;
    int given = 0, taken = 0, mostOut = 0, mostPending = 0;
    std::atomic<int> running { 0 }, computed { 0 };
    std::thread::id caller = std::this_thread::get_id();

    explicit Counted(int count)
    {
        batch.next = [this, count]() -> std::optional<int> {
            if (given == count)
                return std::nullopt;
            mostOut = std::max(mostOut, given + 1 - taken);
            mostPending = std::max(mostPending, given + 1 - computed.load());
            return given++;
        };
        batch.compute = [this](const int& item, Worker& w, const std::atomic<bool>&) {
            ++running;
            if (w.inUse.fetch_add(1) != 0)
                w.overlapped = true;
            ++w.items;
            Result r { item, work(item), std::this_thread::get_id() == caller };
            w.inUse.fetch_sub(1);
            --running;
            ++computed;
            return r;
        };
    }
};

TEST(OrderedBatch, ItemsAreTakenInOrderWhateverTheThreads)
{
    for (const int threads : { 1, 2, 8 }) {
        SCOPED_TRACE(threads);
        Counted c(400);
        std::vector<Worker> workers(static_cast<std::size_t>(threads));
        bool inOrder = true, rightValues = true, allHere = true, noneHere = true;
        c.batch.take = [&](int& item, Result& r) {
            inOrder = inOrder && item == c.taken && r.item == item;
            rightValues = rightValues && r.value == work(item);
            allHere = allHere && r.onCallingThread;
            noneHere = noneHere && !r.onCallingThread;
            ++c.taken;
            return true;
        };
        c.batch.run(workers);
        EXPECT_EQ(c.taken, 400);
        EXPECT_TRUE(inOrder);
        EXPECT_TRUE(rightValues);
        // One thread: all on the calling thread, one item out at a time; more: none there,
        // at most six times the threads given out and not computed, eight times not taken.
        EXPECT_TRUE(threads == 1 ? allHere : noneHere);
        EXPECT_LE(c.mostPending, threads == 1 ? 1 : 6 * threads);
        EXPECT_LE(c.mostOut, threads == 1 ? 1 : 8 * threads);
        int items = 0;
        for (const Worker& w : workers) {
            EXPECT_FALSE(w.overlapped) << "a worker state used by two items at once";
            items += w.items;
        }
        EXPECT_EQ(items, 400);
        EXPECT_EQ(c.running.load(), 0);
    }
}

TEST(OrderedBatch, TakeEndsTheBatchAndTheItemsOutStopAndAreAwaited)
{
    for (const int threads : { 1, 8 }) {
        SCOPED_TRACE(threads);
        Batch batch;
        int given = 0, taken = 0;
        std::atomic<int> running { 0 }, startedLate { 0 }, stoppedEarly { 0 };
        batch.next = [&]() -> std::optional<int> { return given < 1000 ? std::optional<int>(given++) : std::nullopt; };
        // Items from 10 on run until told to stop, however long that takes; a minute's bound
        // only keeps a batch that never tells them from holding the suite (such an item
        // counts as not stopped).
        batch.compute = [&](const int& item, Worker&, const std::atomic<bool>& stop) {
            ++running;
            const auto until = Clock::now() + std::chrono::minutes(1);
            if (item >= 10 && threads > 1) {
                ++startedLate;
                while (!stop && Clock::now() < until)
                    std::this_thread::yield();
                if (stop)
                    ++stoppedEarly;
            }
            --running;
            return Result { item, work(item), false };
        };
        batch.take = [&](int& item, Result&) {
            ++taken;
            return item < 5;
        };
        std::vector<Worker> workers(static_cast<std::size_t>(threads));
        batch.run(workers);
        EXPECT_EQ(taken, 6);
        EXPECT_EQ(running.load(), 0) << "an item still computing after run()";
        // The ten items that end at once, and at most six times the threads of those that
        // wait.
        EXPECT_LE(given, threads == 1 ? 6 : 10 + 6 * threads);
        // Every waiting item ended because it was told to stop.
        if (threads > 1)
            EXPECT_EQ(stoppedEarly.load(), startedLate.load());
    }
}

TEST(OrderedBatch, AnExceptionEndsTheBatchAndIsPassedOn)
{
    for (const int threads : { 1, 4 }) {
        SCOPED_TRACE(threads);
        Counted c(100);
        const auto plain = c.batch.compute;
        c.batch.compute = [&](const int& item, Worker& w, const std::atomic<bool>& stop) {
            if (item == 7)
                throw std::runtime_error("item 7");
            return plain(item, w, stop);
        };
        c.batch.take = [&](int&, Result&) {
            ++c.taken;
            return true;
        };
        std::vector<Worker> workers(static_cast<std::size_t>(threads));
        EXPECT_THROW(c.batch.run(workers), std::runtime_error);
        EXPECT_EQ(c.taken, 7);
        EXPECT_EQ(c.running.load(), 0);
    }
}

TEST(OrderedBatch, TheCallingThreadWaitsWithItsOwnWork)
{
    Batch batch;
    std::atomic<int> waits { 0 };
    int given = 0, awaited = 0;
    batch.pause = std::chrono::milliseconds(1);
    batch.next = [&]() -> std::optional<int> { return given < 3 ? std::optional<int>(given++) : std::nullopt; };
    // The first item is ready only once the calling thread has waited three times.
    batch.compute = [&](const int& item, Worker&, const std::atomic<bool>& stop) {
        const auto until = Clock::now() + std::chrono::seconds(10);
        while (item == 0 && waits < 3 && !stop && Clock::now() < until)
            std::this_thread::yield();
        return Result { item, 0, false };
    };
    batch.awaiting = [&](const int& item) { EXPECT_EQ(item, awaited++); };
    batch.waiting = [&](const int& item) {
        if (item == 0)
            ++waits;
    };
    batch.take = [&](int&, Result&) { return true; };
    std::vector<Worker> workers(2);
    batch.run(workers);
    EXPECT_GE(waits.load(), 3);
    EXPECT_EQ(awaited, 3);
}

// The calling thread sleeps until the threads wake it for work (results to take, the queue
// to fill, nothing left computing): with a pause of hours, a batch that missed a wake-up
// would never end. Items of varied lengths, a count that is no multiple of the threads,
// and a first item that ends only once every other item held has been computed (the
// results wait for it, and the threads for room to take more).
TEST(OrderedBatch, TheThreadsWakeTheCallingThreadWhenItHasWork)
{
    for (const int threads : { 2, 3, 8 })
        for (const bool slowFirst : { false, true }) {
            SCOPED_TRACE(testing::Message() << threads << " threads, slow first item " << slowFirst);
            Counted c(401);
            c.batch.pause = std::chrono::hours(24);
            const int others = std::min(400, int(Batch::Held_Per_Thread) * threads - 1);
            const auto plain = c.batch.compute;
            c.batch.compute = [&](const int& item, Worker& w, const std::atomic<bool>& stop) {
                if (item == 0 && slowFirst)
                    while (c.computed.load() < others && !stop)
                        std::this_thread::yield();
                return plain(item, w, stop);
            };
            bool inOrder = true;
            c.batch.take = [&](int& item, Result& r) {
                inOrder = inOrder && item == c.taken && r.item == item;
                ++c.taken;
                return true;
            };
            std::vector<Worker> workers(static_cast<std::size_t>(threads));
            c.batch.run(workers);
            EXPECT_EQ(c.taken, 401);
            EXPECT_TRUE(inOrder);
            EXPECT_LE(c.mostPending, 6 * threads);
            EXPECT_LE(c.mostOut, 8 * threads);
        }
}

// A result goes back to the thread that computed it once the next one is taken (the last as
// the batch ends), and is destroyed there: its memory freed by the thread that allocated
// it, not by the calling thread.
TEST(OrderedBatch, EachResultIsDestroyedOnTheThreadThatComputedIt)
{
    struct Counts {
        std::atomic<int> destroyed { 0 }, elsewhere { 0 };
    };
    // A result that notes, as its last owner destroys it, whether that happens on the
    // thread that made it.
    class Traced {
    public:
        Traced() = default;
        explicit Traced(Counts* counts)
            : counts_(counts)
            , madeOn_(std::this_thread::get_id())
        { }
        Traced(Traced&& o) noexcept
            : counts_(std::exchange(o.counts_, nullptr))
            , madeOn_(o.madeOn_)
        { }
        Traced& operator=(Traced&& o) noexcept
        {
            std::swap(counts_, o.counts_);
            std::swap(madeOn_, o.madeOn_);
            return *this;
        }
        ~Traced()
        {
            if (!counts_)
                return;
            ++counts_->destroyed;
            if (std::this_thread::get_id() != madeOn_)
                ++counts_->elsewhere;
        }

    private:
        Counts* counts_ = nullptr;
        std::thread::id madeOn_;
    };
    for (const int threads : { 2, 8 }) {
        SCOPED_TRACE(threads);
        Counts counts;
        platform::OrderedBatch<int, Traced, Worker> batch;
        int given = 0, taken = 0;
        batch.next = [&]() -> std::optional<int> { return given < 300 ? std::optional<int>(given++) : std::nullopt; };
        batch.compute = [&](const int& item, Worker&, const std::atomic<bool>&) {
            work(item);
            return Traced(&counts);
        };
        batch.take = [&](int&, Traced&) {
            ++taken;
            return true;
        };
        std::vector<Worker> workers(static_cast<std::size_t>(threads));
        batch.run(workers);
        EXPECT_EQ(taken, 300);
        EXPECT_EQ(counts.destroyed.load(), 300);
        EXPECT_EQ(counts.elsewhere.load(), 0);
    }
}

// CALVORIN_THREADS set, unset or unusable; without it, the processors this thread may
// run on. A value that cannot be had is named in a note with what is used instead.
TEST(OrderedBatch, ThreadsComeFromTheVariableOrTheAffinity)
{
    const QByteArray saved = qgetenv("CALVORIN_THREADS");
    const bool wasSet = qEnvironmentVariableIsSet("CALVORIN_THREADS");
    qunsetenv("CALVORIN_THREADS");
    const int allowed = platform::workerThreadCount();
    EXPECT_GE(allowed, 1);
    EXPECT_LE(allowed, platform::Max_Batch_Threads);
    EXPECT_EQ(platform::Max_Batch_Threads, 64);
    const QString processors = QStringLiteral("using %1 thread%2, one for each processor")
                                   .arg(QString::number(allowed), allowed == 1 ? QString() : QStringLiteral("s"));
    struct Case {
        const char* value;
        int threads; // 0: the processors allowed
        const char* note; // what the note names; "" for none
    };
    for (const Case& c : { Case { "3", 3, "" }, Case { " 2 ", 2, "" }, Case { "1", 1, "" }, Case { "64", 64, "" },
             Case { "", 0, "" }, Case { "0", 0, "CALVORIN_THREADS=\"0\" is not a whole number from 1 up" },
             Case { "-4", 0, "\"-4\" is not a whole number" }, Case { "abc", 0, "\"abc\" is not a whole number" },
             Case { "2x", 0, "\"2x\" is not" }, Case { "%2", 0, "\"%2\" is not" },
             Case { "65", 64, "CALVORIN_THREADS=65 asks for more than 64 threads: using 64." },
             Case { "99999", 64, "CALVORIN_THREADS=99999 asks for more than 64 threads: using 64." },
             Case { "123456789012345678901234567890", 64, "asks for more than 64 threads" } }) {
        SCOPED_TRACE(c.value);
        qputenv("CALVORIN_THREADS", c.value);
        const platform::WorkerThreads threads = platform::workerThreads();
        EXPECT_EQ(threads.count, c.threads == 0 ? allowed : c.threads);
        EXPECT_EQ(platform::workerThreadCount(), threads.count);
        if (*c.note == 0) {
            EXPECT_TRUE(threads.note.isEmpty()) << threads.note.toStdString();
        } else {
            EXPECT_TRUE(threads.note.contains(QLatin1String(c.note))) << threads.note.toStdString();
            if (c.threads == 0)
                EXPECT_TRUE(threads.note.contains(processors)) << threads.note.toStdString();
        }
    }
    qunsetenv("CALVORIN_THREADS");
#ifdef Q_OS_LINUX
    // This thread held to one processor: one thread, whatever the machine has.
    cpu_set_t before, one;
    ASSERT_EQ(sched_getaffinity(0, sizeof before, &before), 0);
    EXPECT_EQ(allowed, CPU_COUNT(&before));
    CPU_ZERO(&one);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &before)) {
            CPU_SET(cpu, &one);
            break;
        }
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    EXPECT_EQ(platform::workerThreadCount(), 1);
    qputenv("CALVORIN_THREADS", "4");
    EXPECT_EQ(platform::workerThreadCount(), 4) << "the variable says more than the affinity";
    EXPECT_EQ(sched_setaffinity(0, sizeof before, &before), 0);
#endif
    if (wasSet)
        qputenv("CALVORIN_THREADS", saved);
    else
        qunsetenv("CALVORIN_THREADS");
}

} // namespace
