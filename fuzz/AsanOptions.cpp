// AddressSanitizer's defaults for every harness (ASAN_OPTIONS still overrides them).
//
// A freed block waits in the quarantine until 256 MB of later frees have passed it, so in
// a long run every allocation takes memory not touched for a long time: the first
// minutes fault in a quarter of a gigabyte page by page and each block comes in cold from
// memory. A reader's input allocates at most a few megabytes, so 64 MB still keeps the
// frees of many inputs and catches a use after free within one input just as well, at
// about twice the rate over a two-minute run.
extern "C" const char* __asan_default_options()
{
    return "quarantine_size_mb=64";
}
