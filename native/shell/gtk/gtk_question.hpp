#pragma once
// A question of the shell's over the page of a window, in the look of the
// start page and by keyboard: the focus starts on the field or the "yes"
// button, Enter in the field answers yes, Escape answers no. One at a time
// per window, and only while the page it was asked over is shown: a load
// that commits, or the renderer's end, answers it no.
#include <webkit/webkit.h>

#include <functional>
#include <optional>
#include <string>

namespace shell::gtk {

struct Question {
  std::string message;
  std::string accept;                       // the button that answers yes
  std::optional<std::string> refuse;        // the button that answers no, if any
  std::optional<std::string> initial_text;  // a field, holding this at first
};

// What a question's two fields of a login show while empty; the second is
// hidden (a password).
struct LoginFields {
  std::string user_hint;
  std::string password_hint;
};

// Gets yes or no, and the field's text on yes.
using Answer = std::function<void(bool yes, const std::string& text)>;
// Gets yes or no, and on yes the two fields' texts.
using LoginAnswer =
    std::function<void(bool yes, const std::string& user, const std::string& password)>;

// Shows `question` over the view; a question shown before is answered no
// first. A view with no notice area (add_notice_area) cannot ask: `answer`
// gets no at once.
void ask(WebKitWebView* view, const Question& question, Answer answer);
// The same with a login's two fields in place of `initial_text`'s.
void ask_login(WebKitWebView* view, const Question& question, const LoginFields& fields,
               LoginAnswer answer);

// Whether a question waits over the view.
bool asking(WebKitWebView* view);

// Answers the question that waits no, as Escape would.
void withdraw_question(WebKitWebView* view);

}  // namespace shell::gtk
