#!/usr/bin/env bash
# A match server that never gets ready: the match it was started for is never listed, and its players stay
# connecting.
exec sleep 120
