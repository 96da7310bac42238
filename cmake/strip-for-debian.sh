#!/bin/sh
# SPDX-License-Identifier: MIT
# The strip that package builds use: also drops the compiler's .comment
# section, which Debian's packages leave out.
exec strip --remove-section=.comment "$@"
