import com.aerolance.game.AerolanceActivity;
import java.util.ArrayList;
import java.util.List;

/** Loads the library given as the first argument and drives its entries as the host does. With
 *  "entries-only" after it, only the three entries are called (the library has no stand-in). */
public class HostTest {
    public static void main(String[] args) {
        System.load(args[0]);
        if (args.length > 1 && args[1].equals("entries-only")) {
            AerolanceActivity.nativeStart();
            AerolanceActivity.nativeSetSound(1);
            AerolanceActivity.nativeExitRequest();
            System.out.println("entries called");
            return;
        }
        boolean hostHasShake = false;
        for (var method : AerolanceActivity.class.getDeclaredMethods()) {
            hostHasShake |= method.getName().equals("shake");
        }

        AerolanceActivity.nativeStart();
        AerolanceActivity.nativeSetSound(1);
        AerolanceActivity.nativeSetSound(0);
        AerolanceActivity.nativeRunLoop();
        AerolanceActivity.nativeCallHost("shake", false);
        AerolanceActivity.nativeCallHost("shake", true);
        AerolanceActivity.nativeCallHost("exitGame", true);
        AerolanceActivity.nativeRunLoop();

        List<String> expected = new ArrayList<>();
        if (hostHasShake) {
            expected.add("shake");
            expected.add("shake");
        }
        expected.add("exitGame");
        if (!AerolanceActivity.received.equals(expected)) {
            System.err.println("host received " + AerolanceActivity.received + ", expected "
                    + expected);
            System.exit(1);
        }
        System.out.println("host received " + AerolanceActivity.received);
    }
}
