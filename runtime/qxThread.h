#pragma once
// The timer thread: one worker thread that sleeps Delay milliseconds and
// ticks, again and again. Each tick fires OnTick in the worker itself and
// then hands OnSyncTick to the GUI thread, waiting there until the whole
// chain behind it has run, so ticks never overlap or queue up.
//
// Start, Stop and the destructor belong to the GUI thread. Stop wakes a
// sleeping worker, cancels a hand-off the GUI thread has not begun to serve
// and waits for the worker to end; called from inside the chain behind the
// worker's own OnSyncTick it does not wait (the worker is blocked in that
// very hand-off) and the worker ends and frees itself once the hand-off
// returns. Links are set before Start; Delay and OneShot may change while
// a worker runs and take effect at its next step.
//
// The worker is a platform::Thread; the hand-off goes to the GUI thread the
// program gave the runtime (SetGuiThread), and without one it does nothing.

#include <atomic>
#include <cstdint>
#include <memory>

#include "runtime/Share.h"

class TQXThread {
public:
    TQXThread();
    ~TQXThread();
    TQXThread(const TQXThread&) = delete;
    TQXThread& operator=(const TQXThread&) = delete;

    // input point: starts a worker; the value is ignored
    void Start(TData& data, uint16_t index);
    // operation: ends the current worker and frees it
    void Stop();
    // output points
    TLink OnSyncTick;  // fired in the GUI thread
    TLink OnTick;      // fired in the worker thread
    // properties
    void SetDelay(uint32_t ms) { delay_.store(ms); }
    void SetOneShot(bool oneShot) { oneShot_.store(oneShot); }
    void SetRestart(bool restart) { restart_ = restart; }

    // A worker exists and has not left its loop yet.
    bool Running() const;
    // Diagnostics: worker threads of every timer element alive in the
    // process, ended-but-kept ones included, abandoned ones until they end.
    static int WorkerCount();

private:
    struct Worker;

    std::unique_ptr<Worker> worker_;
    std::atomic<uint32_t> delay_{0};
    std::atomic<bool> oneShot_{false};
    bool restart_ = false;
};
