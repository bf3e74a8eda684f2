#!/usr/bin/python3
"""Prints, as JSON lines, the accessible objects of the application with the given process id,
as a screen reader sees them over AT-SPI: role, name, value (for a range) and text."""
import json
import sys
import time

import pyatspi

MAX_NODES = 6000


def application_of(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        app = desktop.getChildAtIndex(index)
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def describe(node):
    entry = {"role": node.getRoleName(), "name": node.name or ""}
    try:
        entry["value"] = node.queryValue().currentValue
    except NotImplementedError:
        pass
    try:
        text = node.queryText()
        entry["text"] = text.getText(0, min(text.characterCount, 500))
    except NotImplementedError:
        pass
    return entry


def walk(root):
    seen = 0
    stack = [root]
    while stack and seen < MAX_NODES:
        node = stack.pop()
        if node is None:
            continue
        seen += 1
        try:
            print(json.dumps(describe(node)))
            stack.extend(node.getChildAtIndex(i) for i in reversed(range(node.childCount)))
        except Exception as error:  # a node may go away while it is read
            print(json.dumps({"role": "error", "name": str(error)}))


def main():
    pid = int(sys.argv[1])
    deadline = time.monotonic() + (float(sys.argv[2]) if len(sys.argv) > 2 else 20)
    while True:
        app = application_of(pid)
        if app is not None or time.monotonic() > deadline:
            break
        time.sleep(0.5)
    if app is None:
        print(f"no application with process id {pid} on the accessibility bus", file=sys.stderr)
        sys.exit(2)
    walk(app)


main()
