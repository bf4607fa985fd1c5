#pragma once
// Counts the flushes to the disk (fsync, fdatasync) this process makes, for tests of how
// often a run flushes its files:
//
//   kit::SyncCount syncs;
//   run();
//   EXPECT_EQ(syncs.count(), 2);
//
// A test program that uses it flushes through the kit's own fsync and fdatasync, which
// count each call and pass it on to the C library.
namespace kit {

class SyncCount {
public:
    SyncCount();
    // Flushes since this counter was made.
    long count() const;

private:
    long start_;
};

} // namespace kit
