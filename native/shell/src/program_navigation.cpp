/*
 * Protects a navigation begun by the program from the page it replaces. Until it commits, fails or
 * runs out of patience, decide() refuses other addresses. The first refusal starts a grace period,
 * after which end_page() says, once, that the page should be ended.
 */
#include "shell/program_navigation.hpp"

#include <utility>

#include "shell/url.hpp"

namespace shell {

namespace {

std::string_view path_of(const Url& url) {
  const std::string_view path = url.path();
  return path.empty() ? std::string_view("/") : path;
}

}  // namespace

// Fragments are not compared, and an empty path equals "/". An address that does not parse matches
// nothing, not even itself.
bool same_document_address(std::string_view a, std::string_view b) {
  const auto x = Url::parse(a);
  const auto y = Url::parse(b);
  if (!x || !y) return false;
  return Origin::of(*x) == Origin::of(*y) && path_of(*x) == path_of(*y) && x->query() == y->query();
}

void ProgramNavigation::begin(std::string address, Clock::time_point now) {
  address_ = std::move(address);
  since_ = now;
  started_ = false;
  fought_at_.reset();
  page_ended_ = false;
}

bool ProgramNavigation::pending(Clock::time_point now) const {
  return address_ && now - since_ < program_navigation_patience;
}

ProgramNavigation::Verdict ProgramNavigation::decide(std::string_view address, bool redirect,
                                                     Clock::time_point now) {
  if (!pending(now)) {
    address_.reset();
    return Verdict::go;
  }
  if (same_document_address(address, *address_)) {
    started_ = true;
    return Verdict::go;
  }
  // Only the program's navigation has got past this since it began, so a
  // redirect is one of its own.
  if (redirect && started_) {
    // The redirect's target becomes the awaited address, so committed() recognises it. The
    // patience still runs from begin().
    address_ = std::string(address);
    return Verdict::go;
  }
  // Later refusals keep the first time, so a page that goes on trying cannot postpone its end.
  if (!fought_at_) fought_at_ = now;
  return Verdict::refuse;
}

std::optional<ProgramNavigation::Clock::time_point> ProgramNavigation::end_page_at() const {
  if (!address_ || !fought_at_ || page_ended_) return std::nullopt;
  return *fought_at_ + page_fight_grace;
}

bool ProgramNavigation::end_page(Clock::time_point now) {
  const auto at = end_page_at();
  if (!at || now < *at || !pending(now)) return false;
  page_ended_ = true;
  return true;
}

void ProgramNavigation::committed(std::string_view address) {
  if (address_ && same_document_address(address, *address_)) address_.reset();
}

void ProgramNavigation::failed() { address_.reset(); }

}  // namespace shell
