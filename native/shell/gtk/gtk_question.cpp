/*
 * Shows a question or a login form as a card over the page and hands the result to a callback.
 * `put` builds the widgets and stores the callback in the view's one `Asked`. Buttons, Enter,
 * Escape, a new document, the end of the web process and a withdrawal all lead to `Asked::close`,
 * which removes the card and then calls back. A new question first refuses the one still waiting.
 * The view must already sit in an overlay, or the answer is an immediate refusal.
 */
#include "gtk_question.hpp"

#include <gtk/gtk.h>

#include <memory>
#include <utility>

#include "gtk_behaviour_state.hpp"
#include "gtk_ptr.hpp"

namespace shell::gtk {

namespace {

constexpr char question_key[] = "shell-question";

// The one question a view can have at a time, reused for later ones. A set `answer` is what marks
// it as waiting.
struct Asked : std::enable_shared_from_this<Asked> {
  explicit Asked(WebKitWebView* v) : view(v) {}
  WebKitWebView* view;  // the owner
  LoginAnswer answer;   // set while a question waits
  // Keeps the widgets below it alive, so `entry` and `secret` may be bare pointers; `close` clears
  // all three together.
  ObjectPtr<GtkWidget> backdrop;
  GtkWidget* entry = nullptr;   // inside the backdrop
  GtkWidget* secret = nullptr;  // inside the backdrop

  void close(bool yes);
};

void Asked::close(bool yes) {
  // Makes a second call harmless: a page load that commits after the button was pressed finds no
  // answer, so each callback runs at most once.
  if (!answer) return;
  // Taken first: the answer may ask again at once.
  const LoginAnswer taken = std::exchange(answer, nullptr);
  // Both texts are read before the backdrop goes, since the fields go with it. They are passed on
  // even when the question is refused.
  const std::string text = entry ? gtk_editable_get_text(GTK_EDITABLE(entry)) : "";
  const std::string hidden = secret ? gtk_editable_get_text(GTK_EDITABLE(secret)) : "";
  // Empties the password field before it is released.
  if (secret) gtk_editable_set_text(GTK_EDITABLE(secret), "");
  if (backdrop) {
    GtkWidget* overlay = gtk_widget_get_parent(backdrop.get());
    // The overlay may already be gone; the type check is false for a null parent as well.
    if (GTK_IS_OVERLAY(overlay)) gtk_overlay_remove_overlay(GTK_OVERLAY(overlay), backdrop.get());
    backdrop.reset();
    entry = nullptr;
    secret = nullptr;
    // The focus was in the card, so it is returned to the page for typing to continue there.
    gtk_widget_grab_focus(GTK_WIDGET(view));
  }
  // Comes last, when the fields are clear: a question put from inside the callback fills them
  // anew, and later clean-up here would destroy it.
  taken(yes, text, hidden);
}

void on_accept(GtkWidget*, gpointer data) {
  if (auto asked = lock_state<Asked>(data)) asked->close(true);
}

void on_refuse(GtkWidget*, gpointer data) {
  if (auto asked = lock_state<Asked>(data)) asked->close(false);
}

gboolean on_key(GtkEventControllerKey*, guint key, guint, GdkModifierType, gpointer data) {
  auto asked = lock_state<Asked>(data);
  // Escape alone is consumed; other keys travel on to the entry and the buttons.
  if (!asked || key != GDK_KEY_Escape) return FALSE;
  asked->close(false);
  return TRUE;
}

// The handler must not own `asked`: it holds the backdrop, which holds this button, and an owning
// handler would close that circle.
GtkWidget* button(const std::string& label, const std::shared_ptr<Asked>& asked,
                  void (*handler)(GtkWidget*, gpointer)) {
  GtkWidget* widget = gtk_button_new_with_label(label.c_str());
  connect_weak(widget, "clicked", handler, asked);
  return widget;
}

struct Built {
  GtkWidget* backdrop;
  GtkWidget* focus;  // where the keyboard starts
};

// The backdrop covers the page, so the pointer reaches only the question.
// The notice area brought its style.
Built build(Asked& asked, const Question& question, const LoginFields* login) {
  const auto self = asked.shared_from_this();
  GtkWidget* shade = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
  gtk_widget_add_css_class(shade, "shell-question-backdrop");
  GtkWidget* card = gtk_box_new(GTK_ORIENTATION_VERTICAL, 16);
  gtk_widget_add_css_class(card, "shell-question");
  gtk_widget_set_halign(card, GTK_ALIGN_CENTER);
  gtk_widget_set_valign(card, GTK_ALIGN_CENTER);
  gtk_widget_set_vexpand(card, true);
  gtk_widget_set_size_request(card, 420, -1);
  gtk_box_append(GTK_BOX(shade), card);

  GtkWidget* message = gtk_label_new(question.message.c_str());
  gtk_label_set_wrap(GTK_LABEL(message), true);
  gtk_label_set_max_width_chars(GTK_LABEL(message), 60);
  gtk_label_set_xalign(GTK_LABEL(message), 0);
  gtk_box_append(GTK_BOX(card), message);
  // An empty initial text still gives a field; only an absent one, without a login, gives none.
  if (question.initial_text || login) {
    asked.entry = gtk_entry_new();
    gtk_editable_set_text(GTK_EDITABLE(asked.entry), question.initial_text.value_or("").c_str());
    if (login) gtk_entry_set_placeholder_text(GTK_ENTRY(asked.entry), login->user_hint.c_str());
    connect_weak(asked.entry, "activate", on_accept, self);
    gtk_box_append(GTK_BOX(card), asked.entry);
  }
  if (login) {
    asked.secret = gtk_password_entry_new();
    g_object_set(asked.secret, "placeholder-text", login->password_hint.c_str(), nullptr);
    connect_weak(asked.secret, "activate", on_accept, self);
    gtk_box_append(GTK_BOX(card), asked.secret);
  }
  GtkWidget* buttons = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 8);
  gtk_widget_set_halign(buttons, GTK_ALIGN_END);
  // A question without a refusing text shows only the accepting button, yet Escape still refuses
  // it.
  if (question.refuse) gtk_box_append(GTK_BOX(buttons), button(*question.refuse, self, on_refuse));
  GtkWidget* accept = button(question.accept, self, on_accept);
  gtk_box_append(GTK_BOX(buttons), accept);
  gtk_box_append(GTK_BOX(card), buttons);

  GtkEventController* keys = gtk_event_controller_key_new();
  // In the capture phase the backdrop sees Escape before the focused field can use it.
  gtk_event_controller_set_propagation_phase(keys, GTK_PHASE_CAPTURE);
  connect_weak(keys, "key-pressed", on_key, self);
  gtk_widget_add_controller(shade, keys);
  // Typing starts in the first field if there is one; otherwise the accepting button has the
  // focus, and Enter presses it.
  return {shade, asked.entry ? asked.entry : accept};
}

Asked* asked_of(WebKitWebView* view) { return owned<Asked>(view, question_key); }

// A question is the page's of the moment: another page, or the same page
// loaded afresh, never finds it still waiting.
void on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
  if (auto asked = lock_state<Asked>(data); asked && event == WEBKIT_LOAD_COMMITTED)
    asked->close(false);
}

void on_terminated(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer data) {
  if (auto asked = lock_state<Asked>(data)) asked->close(false);
}

// Creates the record at the first question and connects the page's signals just once; `asked_of`
// only looks and may give null.
Asked& asked_for(WebKitWebView* view) {
  if (Asked* asked = asked_of(view)) return *asked;
  auto asked = own_by(view, question_key, std::make_shared<Asked>(view));
  connect_weak(view, "load-changed", on_load_changed, asked);
  connect_weak(view, "web-process-terminated", on_terminated, asked);
  return *asked;
}

}  // namespace

namespace {

void put(WebKitWebView* view, const Question& question, const LoginFields* login,
         LoginAnswer answer) {
  Asked* asked = &asked_for(view);
  // Refuses the question still waiting, so its caller gets an answer and its card is gone before
  // the fields are used again.
  asked->close(false);
  GtkWidget* overlay = gtk_widget_get_parent(GTK_WIDGET(view));
  // Without an overlay there is nowhere to show the card; the caller is answered at once, with
  // empty texts.
  if (!GTK_IS_OVERLAY(overlay)) return answer(false, "", "");

  asked->answer = std::move(answer);
  const Built built = build(*asked, question, login);
  // The new backdrop is still floating. This adds a reference of our own, and the overlay then
  // sinks the floating one as its own, so removal from the overlay does not yet free the widget.
  asked->backdrop = share(built.backdrop);
  gtk_overlay_add_overlay(GTK_OVERLAY(overlay), built.backdrop);
  gtk_widget_grab_focus(built.focus);
}

}  // namespace

void ask(WebKitWebView* view, const Question& question, Answer answer) {
  // Both kinds share the login form of the callback; the password, always empty here, is dropped.
  put(view, question, nullptr,
      [answer = std::move(answer)](bool yes, const std::string& text, const std::string&) {
        answer(yes, text);
      });
}

void ask_login(WebKitWebView* view, const Question& question, const LoginFields& fields,
               LoginAnswer answer) {
  put(view, question, &fields, std::move(answer));
}

// Already false while the callback runs, since `close` takes the answer out before calling it.
bool asking(WebKitWebView* view) {
  const Asked* asked = asked_of(view);
  return asked && asked->answer;
}

// The caller gets the same refusal as from the button or Escape. Does nothing when no question is
// waiting.
void withdraw_question(WebKitWebView* view) {
  if (Asked* asked = asked_of(view)) asked->close(false);
}

}  // namespace shell::gtk
