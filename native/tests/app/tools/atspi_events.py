#!/usr/bin/python3
# What a screen reader is told of an application's changes, as it happens.
#
#   atspi_events.py PID   prints "listening" once registered, then one JSON
#                         object per text insertion, child added or
#                         announcement from the application with process id
#                         PID or from a process below it (the engine's web
#                         processes put the pages on the bus), until ended
#
# An event is {type, role, name, text, live}: text is what the event carries
# (the inserted text, the added child's text or the announcement), live the
# container-live attribute of its source, by which a screen reader decides
# to speak it at once.
import json
import signal
import sys

import gi

gi.require_version('Atspi', '2.0')
from gi.repository import Atspi, GLib  # noqa: E402

TYPES = ['object:text-changed:insert', 'object:children-changed:add', 'object:announcement']


def text_of(acc):
    try:
        if acc is None or acc.get_text_iface() is None:
            return None
        return Atspi.Text.get_text(acc, 0, Atspi.Text.get_character_count(acc))
    except GLib.Error:
        return None  # gone before it was read


def parent_of(pid):
    try:
        with open(f'/proc/{pid}/stat') as stat:
            # The name in parentheses may hold spaces; the parent follows it.
            return int(stat.read().rsplit(')', 1)[1].split()[1])
    except (OSError, IndexError, ValueError):
        return 0


def below(pid, ancestor):
    while pid > 1:
        if pid == ancestor:
            return True
        pid = parent_of(pid)
    return False


def carried(event):
    data = event.any_data
    if isinstance(data, str):
        return data
    if isinstance(data, Atspi.Accessible):
        return text_of(data)
    return None


def main():
    if len(sys.argv) != 2:
        sys.exit('usage: atspi_events.py PID')
    pid = int(sys.argv[1])
    Atspi.init()

    def seen(event):
        source = event.source
        try:
            if not below(source.get_process_id(), pid):
                return
            attributes = dict(source.get_attributes() or {})
            line = {
                'type': event.type,
                'role': source.get_role_name(),
                'name': source.get_name(),
                'text': carried(event),
                'live': attributes.get('container-live') or attributes.get('live'),
            }
        except GLib.Error:
            return  # its source left the bus meanwhile
        print(json.dumps(line), flush=True)

    listener = Atspi.EventListener.new(seen)
    for kind in TYPES:
        listener.register(kind)
    print('listening', flush=True)
    loop = GLib.MainLoop()
    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGTERM, loop.quit)
    loop.run()


main()
