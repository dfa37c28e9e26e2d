/*
 * Builds the nested schema through the factory, at once or on first use, and relays events and
 * pulls into it by index.
 */
#include "runtime/qxMultiElement.h"

TQXMultiElement::TQXMultiElement(TParentWindow parent) : parent_(parent) {}

TQXMultiElement::~TQXMultiElement() {
    // The sub-schema destroys its elements, the boundary among them.
    if (boundary_) delete boundary_->Schema;
}

void TQXMultiElement::SetFactory(Factory factory) {
    factory_ = factory;
    // OnDemand has to be set before this call to postpone the creation.
    if (!OnDemand) EnsureCreated();
}

void TQXMultiElement::EnsureCreated() {
    if (boundary_) return;
    const bool wasStarted = Started();
    // The factory and the join run with the started flag off; start handlers wait until the
    // boundary is linked.
    SetStarted(false);
    boundary_ = factory_(parent_);
    boundary_->JoinContainer(*this);
    exportMarker_ = PassThroughMarker(&boundary_->Export);
    if (wasStarted) RunStartHandlers();
}

void TQXMultiElement::Enter(TData& data, uint16_t index) {
    EnsureCreated();
    Fire(boundary_->OnEnter[index], data);
}

void TQXMultiElement::Export(TData& data, uint16_t index) {
    EnsureCreated();
    PullOrBreak(data, boundary_->Export[index]);
}
