#include <gio/gio.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "gtk_ptr.hpp"
#include "gtk_signal.hpp"

namespace {

struct Counter {
  int calls = 0;
};

void count_or_throw(GSimpleAction*, GVariant* parameter, gpointer data) {
  // The handler's data is the state it was connected with, while it lives.
  auto counter = shell::gtk::lock_state<Counter>(data);
  if (!counter) return;
  // Counted before the throw, so a call that fails still shows in calls.
  ++counter->calls;
  // The parameter is null when the action is activated without one, as in the last test.
  if (parameter && std::string(g_variant_get_string(parameter, nullptr)) == "falhar")
    throw std::runtime_error("falhou");
}

gboolean refuse_by_throwing(GApplication*, GApplicationCommandLine*, gpointer) {
  throw std::logic_error("sem resposta");
}

}  // namespace

TEST(SignalBarrier, AHandlerThatThrowsStopsAtTheBarrierAndTheNextCallRunsAgain) {
  const shell::gtk::ObjectPtr<GSimpleAction> action(
      g_simple_action_new("menu-item", G_VARIANT_TYPE_STRING));
  auto counter = std::make_shared<Counter>();
  shell::gtk::connect_weak(action.get(), "activate", count_or_throw, counter);

  // GLib consumes the floating variant, so nothing is released here.
  g_action_activate(G_ACTION(action.get()), g_variant_new_string("falhar"));
  g_action_activate(G_ACTION(action.get()), g_variant_new_string("trocar-servidor"));
  EXPECT_EQ(counter->calls, 2);
}

TEST(SignalBarrier, AHandlerWithAResultGivesTheDefaultWhenItThrows) {
  const shell::gtk::ObjectPtr<GApplication> application(
      g_application_new(nullptr, G_APPLICATION_HANDLES_COMMAND_LINE));
  auto unused = std::make_shared<Counter>();
  // "command-line" returns an int: the barrier gives 0 in place of the throw.
  const auto id =
      shell::gtk::connect_weak(application.get(), "command-line", refuse_by_throwing, unused);
  EXPECT_NE(id, 0u);
  // Starts at -1, so a 0 must have been written by the emission.
  gint status = -1;
  const shell::gtk::ObjectPtr<GApplicationCommandLine> line(
      G_APPLICATION_COMMAND_LINE(g_object_new(G_TYPE_APPLICATION_COMMAND_LINE, nullptr)));
  g_signal_emit_by_name(application.get(), "command-line", line.get(), &status);
  EXPECT_EQ(status, 0);
}

TEST(SignalBarrier, ACallbackBehindTheBarrierGivesTheZeroOfItsShapeWhenItThrows) {
  const shell::gtk::ObjectPtr<GApplication> application(
      g_application_new(nullptr, G_APPLICATION_HANDLES_COMMAND_LINE));
  g_signal_connect(application.get(), "command-line",
                   G_CALLBACK(shell::gtk::behind_barrier<refuse_by_throwing>), nullptr);
  gint status = -1;
  const shell::gtk::ObjectPtr<GApplicationCommandLine> line(
      G_APPLICATION_COMMAND_LINE(g_object_new(G_TYPE_APPLICATION_COMMAND_LINE, nullptr)));
  testing::internal::CaptureStderr();
  g_signal_emit_by_name(application.get(), "command-line", line.get(), &status);
  const std::string reported = testing::internal::GetCapturedStderr();
  EXPECT_EQ(status, 0);
  EXPECT_NE(reported.find("sem resposta"), std::string::npos) << reported;
}

TEST(SignalBarrier, TheConnectionKeepsNoStateAliveAndIsFreedWithItsObject) {
  auto counter = std::make_shared<Counter>();
  const std::weak_ptr<Counter> watched = counter;
  {
    const shell::gtk::ObjectPtr<GSimpleAction> action(g_simple_action_new("x", nullptr));
    shell::gtk::connect_weak(action.get(), "activate", count_or_throw, counter);
    // Drops the only strong reference while the signal is still connected; a connection that owned
    // the state would keep watched from expiring.
    counter.reset();
    EXPECT_TRUE(watched.expired()) << "the connection held the state";
    // The state is gone: the handler finds nothing and does nothing.
    g_action_activate(G_ACTION(action.get()), nullptr);
  }
}
