#!/usr/bin/python3
"""A small NSM server for the session test, on Debian's python3-liblo.

    nsm_server.py SESSION_PATH CLIENT_ID

Prints "url URL" first, then one line per message from the client: "announce NAME CAPABILITIES
EXECUTABLE MAJOR MINOR PID", "reply PATH MESSAGE", "error PATH CODE MESSAGE". It answers the
announce and opens the client at SESSION_PATH as CLIENT_ID. Each line "save" on stdin asks the
client to save.
"""
import sys
import threading

import liblo

session_path, client_id = sys.argv[1], sys.argv[2]
server = liblo.Server()
client = None


def say(*words):
    print(*words, flush=True)


def announce(path, args, types, source):
    global client
    client = source
    say("announce", *args)
    server.send(source, "/reply", "/nsm/server/announce", "Welcome", "test-server", ":")
    server.send(source, "/nsm/client/open", session_path, "Plectrum", client_id)


server.add_method("/nsm/server/announce", "sssiii", announce)
server.add_method("/reply", None, lambda path, args: say("reply", *args))
server.add_method("/error", None, lambda path, args: say("error", *args))
say("url", server.url)


def serve():
    while True:
        server.recv(50)


threading.Thread(target=serve, daemon=True).start()
for line in sys.stdin:
    if line.strip() == "save" and client is not None:
        server.send(client, "/nsm/client/save")
