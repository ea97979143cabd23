#!/usr/bin/python3
# What a screen reader gets of an application, read from the accessibility
# bus as one would read it.
#
#   atspi_tree.py PID   the tree of the application with process id PID, the
#                       pages of its web views within it, as one JSON object
#                       on standard output
#
# A node is {role, name, description, attributes, states, text, extents,
# children}; its text is the whole text of its text interface, and its
# extents are {x, y, width, height} on the screen.
import json
import sys

import gi

gi.require_version('Atspi', '2.0')
from gi.repository import Atspi  # noqa: E402

# A web page's tree runs deep; a loop in a broken tree must end all the same.
MAX_DEPTH = 60
MAX_NODES = 5000


def application(pid):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def text_of(acc):
    if acc.get_text_iface() is None:
        return None
    return Atspi.Text.get_text(acc, 0, Atspi.Text.get_character_count(acc))


def extents_of(acc):
    if acc.get_component_iface() is None:
        return None
    box = Atspi.Component.get_extents(acc, Atspi.CoordType.SCREEN)
    return {'x': box.x, 'y': box.y, 'width': box.width, 'height': box.height}


def describe(acc):
    return {
        'role': acc.get_role_name(),
        'name': acc.get_name(),
        'description': acc.get_description(),
        'attributes': dict(acc.get_attributes() or {}),
        'states': sorted(Atspi.StateType(s).value_nick for s in acc.get_state_set().get_states()),
        'text': text_of(acc),
    }


def tree(acc, depth, budget):
    budget[0] -= 1
    node = describe(acc)
    node['extents'] = extents_of(acc)
    node['children'] = []
    if depth >= MAX_DEPTH or budget[0] <= 0:
        node['truncated'] = True
        return node
    for i in range(acc.get_child_count()):
        child = acc.get_child_at_index(i)
        if child is not None:
            node['children'].append(tree(child, depth + 1, budget))
    return node


def main():
    if len(sys.argv) != 2:
        sys.exit('usage: atspi_tree.py PID')
    Atspi.init()
    pid = int(sys.argv[1])
    app = application(pid)
    if app is None:
        sys.exit(f'no application of process {pid} on the accessibility bus')
    print(json.dumps(tree(app, 0, [MAX_NODES])))


main()
