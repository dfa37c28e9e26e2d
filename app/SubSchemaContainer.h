#pragma once
// A container element made ready for one sub-schema, the way every schema
// of the program sets up its containers: the sub-schema built at once
// rather than on demand, by its own factory, with as many exits and
// imports as the sub-schema has points for.

#include "runtime/qxMultiElement.h"

namespace app {

template <class Schema>
void HoldSubSchema(TQXMultiElement& container) {
    container.OnDemand = false;
    container.SetFactory(&Schema::Factory);
    container.OnExit.resize(Schema::kExitCount);
    container.Import.resize(Schema::kImportCount);
}

}  // namespace app
