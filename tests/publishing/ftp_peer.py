"""FTP peers that misbehave the way real servers do, for the upload tests. Prints its port, then serves
until it is killed.

  ftp_peer.py silent                    accepts connections and never says a word
  ftp_peer.py stall                     logs anyone in, then never reads the data of a STOR (passive only)
  ftp_peer.py no-reply                  the same, but reads the data and never confirms it
  ftp_peer.py no-overwrite USER PASS DIR  pyftpdlib that refuses to rename over an existing file
  ftp_peer.py no-tls LOG                a server without TLS that refuses every login, writing each
                                        command it receives to LOG
"""
import logging
import os
import socket
import sys
import threading


def listener(rcvbuf=None):
    s = socket.socket()
    if rcvbuf:
        s.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, rcvbuf)
    s.bind(("127.0.0.1", 0))
    s.listen(8)
    return s


def announce(port):
    print(port, flush=True)


def silent():
    s = listener()
    announce(s.getsockname()[1])
    held = []
    while True:
        conn, _ = s.accept()
        held.append(conn)  # kept open, never answered


def drain(sock):
    while sock.recv(65536):
        pass


def stall_session(conn, read_data):
    held = []
    f = conn.makefile("rb")
    conn.sendall(b"220 stalling peer\r\n")
    for raw in f:
        cmd = raw.decode("latin-1").strip().split(" ", 1)[0].upper()
        if cmd == "USER":
            reply = "331 ok"
        elif cmd == "PASS":
            reply = "230 ok"
        elif cmd == "PWD":
            reply = '257 "/"'
        elif cmd in ("CWD", "TYPE"):
            reply = "250 ok" if cmd == "CWD" else "200 ok"
        elif cmd in ("EPSV", "PASV"):
            data = listener(rcvbuf=4096)  # a tiny window: the client's buffers fill and it stalls
            held.append(data)
            port = data.getsockname()[1]
            reply = ("229 Entering extended passive mode (|||%d|)" % port if cmd == "EPSV" else
                     "227 Entering passive mode (127,0,0,1,%d,%d)" % (port >> 8, port & 255))
        elif cmd == "STOR":
            conn.sendall(b"150 go ahead\r\n")
            data = held[-1].accept()[0]
            held.append(data)  # accepted; never read, or read and never confirmed
            if read_data:
                threading.Thread(target=drain, args=(data,), daemon=True).start()
            continue
        elif cmd == "QUIT":
            reply = "221 bye"
        else:
            reply = "500 not understood"
        conn.sendall((reply + "\r\n").encode())


def serve(session, *args):
    """Answers every connection with session(conn, *args) on a thread of its own."""
    s = listener()
    announce(s.getsockname()[1])
    while True:
        conn, _ = s.accept()
        threading.Thread(target=session, args=(conn,) + args, daemon=True).start()


def stall(read_data):
    serve(stall_session, read_data)


def no_overwrite(user, password, home):
    from pyftpdlib.authorizers import DummyAuthorizer
    from pyftpdlib.handlers import FTPHandler
    from pyftpdlib.servers import FTPServer

    class Handler(FTPHandler):
        def ftp_RNTO(self, path):
            if self._rnfr and os.path.exists(path):
                self._rnfr = None
                self.respond("550 Destination file exists.")
                return
            return super().ftp_RNTO(path)

    authorizer = DummyAuthorizer()
    authorizer.add_user(user, password, home, perm="elradfmwMT")
    Handler.authorizer = authorizer
    logging.basicConfig(level=logging.WARNING)
    server = FTPServer(("127.0.0.1", 0), Handler)
    announce(server.socket.getsockname()[1])
    server.serve_forever()


def no_tls_session(conn, log):
    f = conn.makefile("rb")
    conn.sendall(b"220 plain peer\r\n")
    replies = {"USER": "331 password please", "PASS": "530 login refused", "QUIT": "221 bye"}
    for raw in f:
        line = raw.decode("latin-1").strip()
        with open(log, "a") as out:
            out.write(line + "\n")
        cmd = line.split(" ", 1)[0].upper()
        conn.sendall((replies.get(cmd, "500 not understood") + "\r\n").encode())
        if cmd == "QUIT":
            conn.close()
            return


def no_tls(log):
    serve(no_tls_session, log)


if __name__ == "__main__":
    mode = sys.argv[1]
    if mode == "silent":
        silent()
    elif mode in ("stall", "no-reply"):
        stall(mode == "no-reply")
    elif mode == "no-overwrite":
        no_overwrite(*sys.argv[2:5])
    elif mode == "no-tls":
        no_tls(sys.argv[2])
    else:
        sys.exit("unknown mode " + mode)
