// Sub-schema containers: a small generated-style schema nested through a
// container, with events and pulls crossing by index.
#include "runtime/qxMultiElement.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "runtime/qxEditMulti.h"
#include "runtime/qxMemory.h"
#include "tests/support/Recorder.h"
#include "tests/support/Source.h"

// The file's own namespace keeps its helpers apart from other test files
// compiled in the same batch.
namespace qxMultiElement_test {

namespace {

// Counts constructions and destructions of the elements of a schema.
struct Census {
    static inline int alive = 0;
    static inline int destroyed = 0;
};

struct CountedMemory : TQXMemory {
    CountedMemory() { ++Census::alive; }
    ~CountedMemory() {
        --Census::alive;
        ++Census::destroyed;
    }
};

// Inner schema: Enter[0] writes a memory whose value leaves through Exit[1];
// Export[0] reads the memory; the memory's Data comes from Import[3];
// Enter[2] and Export[1] are left unconnected.
class TClassInner : public TSchema {
public:
    explicit TClassInner(TParentWindow) {
        Memory = std::make_unique<CountedMemory>();
        EditMulti = std::make_unique<TQXEditMulti>();
        EditMulti->OnEnter.resize(3);
        EditMulti->Export.resize(2);
        ++Census::alive;

        EditMulti->OnEnter[0] = MakeLink<&TQXMemory::Write>(0, Memory.get());
        EditMulti->Export[0] = MakeLink<&TQXMemory::Value>(0, Memory.get());
        Memory->OnData = MakeLink<&TQXEditMulti::Exit>(1, EditMulti.get());
        Memory->Data = MakeLink<&TQXEditMulti::Import>(3, EditMulti.get());

        Boundary = EditMulti.get();
        EditMulti->Schema = this;
        AddStartHandler(MakeMethod<&TClassInner::OnAppStart>(this));
    }
    ~TClassInner() override {
        EditMulti.reset();
        --Census::alive;
        ++Census::destroyed;
        Memory.reset();
    }
    static TQXEditMulti* Factory(TParentWindow parent) { return (new TClassInner(parent))->Boundary; }

    void OnAppStart() { ++startRuns; }
    static inline int startRuns = 0;

    std::unique_ptr<CountedMemory> Memory;
    std::unique_ptr<TQXEditMulti> EditMulti;
    TQXEditMulti* Boundary = nullptr;
};

using testsupport::Recorder;
using testsupport::Source;

class Containers : public ::testing::Test {
protected:
    void SetUp() override {
        Census::alive = 0;
        Census::destroyed = 0;
        TClassInner::startRuns = 0;
        SetStarted(false);
        EnableEvents();
        container = std::make_unique<TQXMultiElement>(0);
        container->SetFactory(&TClassInner::Factory);
        container->OnExit.resize(2);
        container->Import.resize(4);
        container->OnExit[1] = MakeLink<&Recorder::Take>(0, &recorder);
    }
    void TearDown() override {
        RunStartHandlers();  // leave no handler of a destroyed schema behind
        container.reset();
        DisableEvents();
        SetStarted(false);
    }
    void Enter(uint16_t index, TData value) { Fire(MakeLink<&TQXMultiElement::Enter>(index, container.get()), value); }

    Recorder recorder;
    Source provider;
    std::unique_ptr<TQXMultiElement> container;
};

TEST_F(Containers, EventsAndPullsCrossTheBoundaryByIndex) {
    TData value;
    MakeInteger(5, value);
    Enter(0, value);  // Import[3] unconnected outside: Break, so the event value is stored
    ASSERT_EQ(recorder.hits.size(), 1u);
    EXPECT_EQ(recorder.hits[0].value.IntValue, 5);

    MakeString("outer", provider.value);
    container->Import[3] = MakeLink<&Source::Value>(0, &provider);
    Enter(0, value);
    ASSERT_EQ(recorder.hits.size(), 2u);
    EXPECT_EQ(recorder.hits[1].value.StrValue, "outer");

    TData event;
    EXPECT_EQ(ReadString(event, MakeLink<&TQXMultiElement::Export>(0, container.get())), "outer");
}

TEST_F(Containers, UnconnectedInnerPointsDoNothingOrAnswerBreak) {
    TData value;
    MakeInteger(1, value);
    Enter(2, value);
    EXPECT_TRUE(recorder.hits.empty());

    TData pulled;
    PullOrBreak(pulled, MakeLink<&TQXMultiElement::Export>(1, container.get()));
    EXPECT_EQ(pulled.Kind, dtBreak);
    TData event;
    EXPECT_EQ(ReadInteger(event, MakeLink<&TQXMultiElement::Export>(1, container.get()), 7), 7);
}

TEST_F(Containers, SubSchemaIsBuiltAtOnceAndDestroyedExactlyOnce) {
    EXPECT_EQ(Census::alive, 2);           // the memory and the schema object
    EXPECT_EQ(TClassInner::startRuns, 0);  // runs with everybody else's at start
    RunStartHandlers();
    EXPECT_EQ(TClassInner::startRuns, 1);
    container.reset();
    EXPECT_EQ(Census::alive, 0);
    EXPECT_EQ(Census::destroyed, 2);
}

TEST_F(Containers, OnDemandBuildsAtFirstUseAndRunsNewStartHandlersAtOnce) {
    RunStartHandlers();  // the application has started
    const int before = TClassInner::startRuns;
    TQXMultiElement lazy(0);
    lazy.OnDemand = true;
    lazy.SetFactory(&TClassInner::Factory);
    EXPECT_EQ(lazy.Boundary(), nullptr);
    TData pulled;
    lazy.Export(pulled, 0);
    ASSERT_NE(lazy.Boundary(), nullptr);
    EXPECT_EQ(TClassInner::startRuns, before + 1);
    EXPECT_TRUE(Started());
}

}  // namespace

}  // namespace qxMultiElement_test
