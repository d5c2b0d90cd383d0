#include "platform/db/DbError.h"
#include "platform/ui/ScriptedUi.h"

#include <gtest/gtest.h>

TEST(Ui, GuardSendsErrorsToTheDefaultHandlerAndGoesOn) {
    ui::ScriptedUi scripted;
    ui::Ui* previous = ui::install(&scripted);
    EXPECT_FALSE(ui::guarded([] { throw db::DbError("Lost connection to server"); }));
    EXPECT_FALSE(ui::guarded([] { throw std::runtime_error("otro"); }));
    EXPECT_TRUE(ui::guarded([] { ui::current().message("hecho"); }));
    EXPECT_EQ(scripted.errors(), (QStringList{"Lost connection to server", "otro"}));
    EXPECT_EQ(scripted.messages(), QStringList{"hecho"});

    scripted.answers.enqueue(true);
    EXPECT_TRUE(ui::current().question("¿Seguro?"));
    EXPECT_FALSE(ui::current().question("¿Seguro?")); // no answer left: "no"
    scripted.fileNames.enqueue("/tmp/x.pdf");
    EXPECT_EQ(ui::current().saveFileName("Guardar", {}, {}), "/tmp/x.pdf");
    EXPECT_EQ(ui::current().saveFileName("Guardar", {}, {}), "");
    ui::install(previous);
}
