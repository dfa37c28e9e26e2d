/*
 * Carries the sub-schema's events and pulls out to its container; JoinContainer must run before
 * either, since Container starts null.
 */
#include "runtime/qxEditMulti.h"

#include "runtime/qxMultiElement.h"

void TQXEditMulti::Exit(TData& data, uint16_t index) { Fire(Container->OnExit[index], data); }

void TQXEditMulti::Import(TData& data, uint16_t index) { PullOrBreak(data, Container->Import[index]); }

void TQXEditMulti::JoinContainer(TQXMultiElement& container) {
    Container = &container;
    importMarker_ = PassThroughMarker(&container.Import);
}
