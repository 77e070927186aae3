#pragma once

#include <utility>

namespace Engine::Testing {

// A test fixture set up for one case of a property and torn down when the case ends, whether it holds
// or fails: a failing RapidCheck case throws out of its body, so a fixture it left set up (its log
// listener, its services) would outlive it and stall the shrinking of the next cases. The fixture's
// protected members are reached from a `Check` of its own, which the property calls:
//   RC_GTEST_PROP(Suite, Name, ()) { Engine::Testing::PropertyCase<MyFixture>().Check(); }
template <class Fixture>
class PropertyCase final : public Fixture {
public:
    PropertyCase() { this->SetUp(); }
    ~PropertyCase() override { this->TearDown(); }
    PropertyCase(const PropertyCase&) = delete;
    PropertyCase& operator=(const PropertyCase&) = delete;

    using Fixture::Check;

private:
    void TestBody() override {}
};

} // namespace Engine::Testing
