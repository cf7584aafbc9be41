/*
 * Checks listing, copying and JSON reading of component fields through hand-declared field tables.
 * Each component type returns its table from DeclaredFields, and a derived table links to its base
 * table, which lets GetAllFields walk from the derived type upwards. CopyComponent is tried with a
 * target lacking the exact type, with one that already has it, and with a source that declares no
 * table.
 */
#include <gtest/gtest.h>

#include "engine/runtime/Runtime.h"
#include "engine/scene/FieldTableOf.h"
#include "engine/scene/SceneObject.h"
#include "framework/ComponentUtil.h"

namespace {

// A base that declares fields and a derived type that adds its own, with a static one.
struct Mover : engine::Component {
    float speed = 1.f;
    engine::Vec3 direction{1, 0, 0};
    // Being virtual, this yields the table of the actual type even through a Component reference.
    // The table is a function-local static, so the pointer stays valid after the call.
    const engine::FieldTable* DeclaredFields() const override { return &Table(); }
    static const engine::FieldTable& Table() {
        static constexpr engine::FieldInfo fields[] = {engine::Field<Mover, &Mover::speed>("speed"),
                                                       engine::Field<Mover, &Mover::direction>("direction")};
        static const engine::FieldTable table = engine::MakeFieldTable<Mover>("Mover", fields);
        return table;
    }
};
struct Homing : Mover {
    static inline int created = 0;
    engine::SceneObject* target = nullptr;
    std::string label = "none";
    const engine::FieldTable* DeclaredFields() const override { return &Table(); }
    static const engine::FieldTable& Table() {
        // The false given for label does not keep it out of the listing or the copy: the tests
        // below expect it in both.
        static constexpr engine::FieldInfo fields[] = {engine::Field<Homing, &Homing::target>("target"),
                                                       engine::Field<Homing, &Homing::label>("label", false),
                                                       engine::StaticField<&Homing::created>("created")};
        // Passing the Mover table is what makes speed and direction reachable from a Homing.
        // Without the link the walk would end after the three fields declared here.
        static const engine::FieldTable table =
            engine::MakeFieldTable<Homing>("Homing", fields, &Mover::Table());
        return table;
    }
};
// Does not override DeclaredFields, which makes it the source that CopyComponent answers with
// null.
struct Undeclared : engine::Component {};

TEST(ComponentUtil, GetAllFieldsListsTheTypeThenItsBases) {
    std::vector<std::string_view> names;
    for (const engine::FieldInfo* f : Utils::ComponentUtil::GetAllFields(&Homing::Table()))
        names.push_back(f->name);
    // Fields come in declaration order within a type, with the derived type first and the static
    // field included. The JSON test below indexes by this order, so reordering a table breaks it
    // too.
    EXPECT_EQ(names, (std::vector<std::string_view>{"target", "label", "created", "speed", "direction"}));
    EXPECT_TRUE(Utils::ComponentUtil::GetAllFields(nullptr).empty());
}

TEST(ComponentUtil, CopyComponentCopiesEveryDeclaredFieldIntoTheExactKind) {
    engine::Runtime rt;
    engine::SceneObject& from = engine::SceneObject::Create("From");
    engine::SceneObject& goal = engine::SceneObject::Create("Goal");
    auto& source = from.AddComponent<Homing>();
    source.speed = 4.f;
    source.direction = {0, 1, 0};
    source.target = &goal;
    source.label = "seeker";
    // The enabled flag is in neither table, yet the copy is expected to be disabled as well, so it
    // has to be carried over separately.
    source.SetEnabled(false);

    engine::SceneObject& to = engine::SceneObject::Create("To");
    to.AddComponent<Mover>();  // a base-kind component is not the exact kind
    auto* copy = dynamic_cast<Homing*>(Utils::ComponentUtil::CopyComponent(source, to));
    ASSERT_NE(copy, nullptr);
    // The Mover already there is left alone and a Homing is added beside it, making two. Reusing
    // the Mover would lose target and label.
    EXPECT_EQ(to.ComponentCount(), 2u);
    EXPECT_FLOAT_EQ(copy->speed, 4.f);
    EXPECT_EQ(copy->direction, (engine::Vec3{0, 1, 0}));
    // The reference is copied as a pointer: both components aim at the same goal object and no
    // clone is made.
    EXPECT_EQ(copy->target, &goal);
    EXPECT_EQ(copy->label, "seeker");
    EXPECT_FALSE(copy->Enabled());
    // A second copy reuses the component it made.
    EXPECT_EQ(Utils::ComponentUtil::CopyComponent(source, to), copy);
    EXPECT_EQ(to.ComponentCount(), 2u);

    EXPECT_EQ(Utils::ComponentUtil::CopyComponent(from.AddComponent<Undeclared>(), to), nullptr);
}

TEST(ComponentUtil, FieldsReadAsJsonForTheDump) {
    engine::Runtime rt;
    engine::SceneObject& goal = engine::SceneObject::Create("Goal");
    auto& homing = engine::SceneObject::Create("Seeker").AddComponent<Homing>();
    homing.target = &goal;
    const auto fields = Utils::ComponentUtil::GetAllFields(homing.DeclaredFields());
    // Index 0 is target, which reads as the scene path of the object it points to. Index 4 is
    // direction, the last field of the base, which reads as an array of its three components.
    EXPECT_EQ(fields[0]->read(homing), engine::Json("/Goal"));
    EXPECT_EQ(fields[4]->read(homing), engine::Json::parse("[1.0, 0.0, 0.0]"));
}

}  // namespace
