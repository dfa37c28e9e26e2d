#include "runtime/AnsiString.h"

// The 256 constant one-byte texts, built at compile time, so that texts made
// while other units are initialised already find them.
constinit AnsiString::OneByteTable AnsiString::oneByteTable_;
constinit AnsiString::Rep* const AnsiString::oneByte_ = AnsiString::oneByteTable_.reps;

void AnsiString::Free(Rep* rep) { ::operator delete(rep); }
