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
    address_ = std::string(address);
    return Verdict::go;
  }
  if (std::exchange(page_ended_, true)) return Verdict::refuse;
  return Verdict::end_page;
}

void ProgramNavigation::committed(std::string_view address) {
  if (address_ && same_document_address(address, *address_)) address_.reset();
}

void ProgramNavigation::failed() { address_.reset(); }

}  // namespace shell
