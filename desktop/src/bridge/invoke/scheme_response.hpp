#pragma once

#include <string_view>

#include "bridge/call.hpp"
#include "platform/seam/scheme.hpp"

namespace tovrel::bridge {

// The responses of the page-call scheme. Each carries the cross-origin
// headers that let a page of any origin read the response and its
// Shell-Response header.

// Status 200: the answer's body, its content type, and Shell-Response "ok" or "error".
platform::SchemeResponse answer_response(const CallReply& reply);

// Status 200 for a preflight, allowing every request header.
platform::SchemeResponse options_response();

// The cross-origin headers themselves, for answers the web view layer makes
// when a request never reaches the page-call handler.
Headers cross_origin_headers();

// Any status with a text/plain message: a refused method, a gone web view,
// a request that could not be read.
platform::SchemeResponse text_response(int status, std::string_view message);

}  // namespace tovrel::bridge
